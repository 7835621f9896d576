// Completion of a validated activity.
#include "app/form1.h"

void Form1::CompleteExo() {}
