// Form1's primitives for start-up and quitting, over Qt: showing the window, the
// pointer, the end of the program's run. The procedures themselves (Form_Load, the
// selector, CommandFin_Click) are the layout's (layout/form_selector.cpp).
#include "app/form1.h"

#include <QCoreApplication>

bool Form1::Shown() const {
    return isVisible();
}

void Form1::Show() {
    show();
    activateWindow();
}

void Form1::ResetPointer() {
    setCursor(Qt::ArrowCursor);
}

void Form1::Quit() {
    QCoreApplication::exit(0);
}
