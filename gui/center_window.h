// Centring of dialogs, message boxes and the splash window on the application
// window.
#pragma once

class Window;

// Centres the window on the application window (on the screen when there is
// none or it is minimised), keeping it inside the screen. Nothing happens
// without a window.
void CenterWindow(Window* window);
