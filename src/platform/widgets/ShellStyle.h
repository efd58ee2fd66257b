#pragma once

#include <QProxyStyle>

// The program's style: the platform's own, with the standard icons the first window shows (the
// tool bar's extension button, the repetition button) read from Qt's own PNG files when they are
// drawn, and only in the size drawn.
class ShellStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
};
