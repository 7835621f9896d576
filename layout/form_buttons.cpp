// The window buttons that stand in for the missing system control box.
#include "layout/form_layout.h"

void FormLayout::CommandAgrandir_Click() {
    // The tooltip stays as it is: the next move over the background sets it.
    if (WindowState() == vbNormal) {
        CommandAgrandir->SetCaption(u"2");
        SetWindowState(vbMaximized);
    } else {
        CommandAgrandir->SetCaption(u"1");
        SetWindowState(vbNormal);
    }
    PictTab->SetFocus();
}

void FormLayout::CommandRéduire_Click() {
    SetWindowState(vbMinimized);
    PictTab->SetFocus();
}
