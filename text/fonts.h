#pragma once
// "Comic Sans MS" and "Times New Roman" are not on Linux: the program maps them onto
// "Comic Neue" and "Liberation Serif", so that every text measures and draws in a
// real face. Call once, after the QApplication exists.
void InstallFontSubstitutions();
