#pragma once

class QApplication;

// Names the application for Qt (settings paths, the X11 class) and gives Qt's own dialogs their
// Russian texts. No display name is set: Qt would append it to every window title, and the
// program composes its titles itself ("Внимание!!!", not "Внимание!!! — Дактилон").
void setUpApplication(QApplication &app);
