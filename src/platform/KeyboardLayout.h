#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QKeyEvent;

// The program's own input language for its text windows. A typed key is turned
// into the character that the language's standard layout (ЙЦУКЕН or US) puts on
// that physical key, so a pupil can type Russian even when the system has no
// Russian layout. The layout names are the eight-digit identifiers the rest of
// the program compares.
class KeyboardLayout : public QObject
{
    Q_OBJECT
public:
    enum class Language { Russian, English };

    static QString layoutName(Language l); // "00000419" / "00000409"

    explicit KeyboardLayout(QObject *parent = nullptr);
    ~KeyboardLayout() override;

    // Start-up: both languages are ready; Russian is activated and its name becomes
    // the reference name.
    void loadLayouts();
    void activate(Language l);
    Language active() const { return m_active; }
    QString activeLayoutName() const { return layoutName(m_active); }
    QString referenceLayoutName() const { return m_referenceName; }
    // The reference name is taken again when an exercise starts under Russian.
    void storeReferenceName() { m_referenceName = activeLayoutName(); }
    bool englishActive() const { return activeLayoutName() != m_referenceName; }

    // The system's own layouts in the order of its groups ("us", "ru"), read from the X
    // server by loadLayouts(). When they hold both a Russian and an English layout, the
    // system's switch between them (the group a key event carries) switches the program's
    // language too; the program's own switch stays for systems with one layout.
    QStringList systemLayouts() const { return m_systemLayouts; }
    void setSystemLayouts(const QStringList &layouts);
    // The language of a system group; none when the system lacks one of the two languages.
    std::optional<Language> systemLanguage(int group) const;

    // Key states: from the X server where it is reachable, else from Qt.
    bool capsLockOn() const;
    bool ctrlHeld() const;
    bool altHeld() const;

    // A synthetic key press or release for whatever program is in front (X11 with
    // XTest only; nothing elsewhere). Returns whether the key was sent.
    bool sendKey(int qtKey, bool down);

    // The character the language's standard layout gives for a physical key.
    // nativeScanCode is the xkb keycode (evdev code + 8) as Qt reports it. Empty
    // when the key is not a character key of the main block.
    static QString characterFor(Language l, quint32 nativeScanCode, bool shift, bool capsLock);
    // What a key press types: the character of its text, Backspace as 8 and Enter as 13; nothing
    // for a chord with Ctrl, Alt or Meta (a command, never text) or a key without a printable text.
    static QChar typedCharacter(const QKeyEvent *event);

    // Translate key presses typed into this window to the active language. The
    // filter sits on the application, so the window's own key filters and the
    // window itself see only the translated key, whatever order they were set up in.
    void attach(QObject *textWindow);
    void detach(QObject *textWindow);

    // Every text field of the program takes its keys as the attached windows do. Which object is
    // such a field the widgets say (this class knows none): one typed in the active language, one
    // whose content stays Latin (typed as under English whatever the language), or none.
    enum class Field { None, InLanguage, Latin };
    void translateFields(std::function<Field(const QObject *receiver)> fieldOf);

Q_SIGNALS:
    void languageChanged(KeyboardLayout::Language l);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followSystemGroup(const QKeyEvent *key);

    Language m_active = Language::Russian;
    QString m_referenceName;
    bool m_resending = false;
    QStringList m_systemLayouts;
    int m_systemGroup = -1; // the group of the last key event; -1 before the first
    QHash<QObject *, QMetaObject::Connection> m_windows; // attached window -> its destroyed() link
    std::function<Field(const QObject *)> m_fieldOf;
};
