// Validation of the pupil's construction.
#include "app/form1.h"

void Form1::CmdTest_Click() {}
