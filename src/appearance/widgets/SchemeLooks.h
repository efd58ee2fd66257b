#pragma once

#include <QObject>

class Appearance;
class QWidget;

// Gives every widget that names a role in the property "schemeRole" the look of the scheme in use:
// when it is first polished (windows made later look right from the start) and again whenever the
// scheme changes.
class SchemeLooks : public QObject
{
    Q_OBJECT
public:
    SchemeLooks(Appearance *appearance, QObject *parent = nullptr);
    ~SchemeLooks() override;

    void applyToAll();
    void apply(QWidget *widget) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Appearance *m_appearance;
};
