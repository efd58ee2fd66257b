#include "appearance/widgets/SchemeLooks.h"

#include "appearance/Appearance.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QWidget>

SchemeLooks::SchemeLooks(Appearance *appearance, QObject *parent)
    : QObject(parent)
    , m_appearance(appearance)
{
    qApp->installEventFilter(this);
    connect(appearance, &Appearance::darkChanged, this, &SchemeLooks::applyToAll);
    connect(appearance, &Appearance::schemeChosen, this, &SchemeLooks::applyToAll);
    // setBackground() emits only fontChanged, so without this the grid would keep its old
    // background.
    connect(appearance, &Appearance::fontChanged, this, [this](Appearance::Window w) {
        // The choice grid follows the input window's colours.
        if (w == Appearance::Window::Input && m_appearance->schemeWasChosen())
            applyToAll();
    });
}

SchemeLooks::~SchemeLooks()
{
    qApp->removeEventFilter(this);
}

void SchemeLooks::applyToAll()
{
    const auto widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        if (w->property(Appearance::RoleProperty).isValid())
            apply(w);
    }
}

void SchemeLooks::apply(QWidget *widget) const
{
    const QString role = widget->property(Appearance::RoleProperty).toString();
    if (Appearance::followsChoiceOnly(role) && !m_appearance->schemeWasChosen())
        return;
    const Appearance::Look look = m_appearance->look(role);
    if (!look.known)
        return;
    const QPalette platform = QApplication::palette(widget);
    QPalette p = widget->palette();
    for (QPalette::ColorRole r : { QPalette::Window, QPalette::Base, QPalette::Button }) {
        const QColor c = r == QPalette::Button && look.ownButton ? look.button : look.background;
        p.setColor(r, c.isValid() ? c : platform.color(r));
    }
    // A disabled control keeps looking disabled: its text goes halfway to the background.
    const QColor background = p.color(QPalette::Active, QPalette::Window);
    for (QPalette::ColorRole r : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
        const QColor text = look.text.isValid() ? look.text : platform.color(QPalette::Active, r);
        p.setColor(QPalette::Active, r, text);
        p.setColor(QPalette::Inactive, r, text);
        p.setColor(QPalette::Disabled, r,
            look.text.isValid() ? QColor::fromRgbF((text.redF() + background.redF()) / 2,
                                      (text.greenF() + background.greenF()) / 2,
                                      (text.blueF() + background.blueF()) / 2)
                                : platform.color(QPalette::Disabled, r));
    }
    // A box to tick keeps the platform's box and mark: in a panel's colours an unticked box on a dark
    // panel is not seen at all. Its caption takes the role's text colour.
    if (qobject_cast<QCheckBox *>(widget)) {
        p.setColor(QPalette::Base, platform.color(QPalette::Base));
        p.setColor(QPalette::Text, platform.color(QPalette::Text));
    }
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// A box inside a panel of a role would take the panel's colours for its box; it keeps the
// platform's (its mark keeps a colour its owner gave it).
static void keepBoxVisible(QCheckBox *box)
{
    const QPalette platform = QApplication::palette(box);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, platform.color(QPalette::Base));
    if (!p.isBrushSet(QPalette::Active, QPalette::Text))
        p.setColor(QPalette::Text, platform.color(QPalette::Text));
    box->setPalette(p);
}

bool SchemeLooks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Polish || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->property(Appearance::RoleProperty).isValid())
        apply(widget);
    else if (auto *box = qobject_cast<QCheckBox *>(widget))
        keepBoxVisible(box);
    return false;
}
