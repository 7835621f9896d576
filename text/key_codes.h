#pragma once
// The key codes the window's handlers receive: a Qt key event as a Windows
// virtual-key code (35 End, 65 'A', 96..105 the keypad's digits, 112.. F1..).
class QKeyEvent;

// 0 for a key that has no code.
int VirtualKey(const QKeyEvent& e);
