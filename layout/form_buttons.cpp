// The window buttons that stand in for the missing system control box.
#include "form/controls.h"
#include "layout/form_layout.h"
#include "text/picture_box.h"

void FormLayout::CommandAgrandir_Click() {
    // The tooltip stays as it is: the next move over the background sets it.
    if (WindowState() == vbNormal) {
        CommandAgrandir->SetCaption(QStringLiteral("2"));
        SetWindowState(vbMaximized);
    } else {
        CommandAgrandir->SetCaption(QStringLiteral("1"));
        SetWindowState(vbNormal);
    }
    PictTab->setFocus();
}

void FormLayout::CommandRéduire_Click() {
    SetWindowState(vbMinimized);
    PictTab->setFocus();
}
