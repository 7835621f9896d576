// S.O.S., help texts, the solution request and the pointer feedback of the labels.
#include "app/form1.h"

void Form1::AfficheAide() {}
void Form1::Label1_Click() {}
void Form1::Label1_MouseMove(int, int, float, float) {}
void Form1::LblNumAct_MouseMove(std::int16_t, int, int, float, float) {}
void Form1::PictTab_KeyUp(int, int) {}
