// What each activity writes in its task view and its conclusion view.
#include "app/form1.h"

void Form1::ChargeExo() {}
