#pragma once

#include <QObject>
#include <QString>

// What the class window keeps between runs. The class is the installation's, not a pupil's, so it
// lives in the program-wide settings file.
class ClassSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The class's name, as the teacher typed it; it names the exported files.
    QString className() const { return m_className; }
    void setClassName(const QString &name);

Q_SIGNALS:
    void classNameChanged(const QString &name);

private:
    QString m_className;
};
