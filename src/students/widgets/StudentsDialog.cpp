#include "students/widgets/StudentsDialog.h"

#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "students/widgets/InputBox.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace students;

namespace {

const QString kTitle = QStringLiteral("Внимание!");

// Calls the stored function on a press of any mouse button; with no function set, a press does
// nothing.
class ClickableLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (clicked)
            clicked();
    }
};

} // namespace

StudentsDialog::StudentsDialog(const ProgramFolder &folder, Prompts &prompts, KeyboardLayout *keyboard,
    StudentsRunState &state, QWidget *parent)
    : QDialog(parent)
    , m_folder(folder)
    , m_prompts(prompts)
    , m_keyboard(keyboard)
    , m_state(state)
{
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("Ученики"));
    askPassword = [this](const QString &caption, const QString &label) {
        return InputBox::ask(this, caption, label, true);
    };

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *namesCaption = new QLabel(QStringLiteral(" Ученики "), this);
    left->addWidget(namesCaption);
    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("ListBoxStudents"));
    namesCaption->setBuddy(m_names);
    m_names->setAccessibleName(QStringLiteral("Ученики"));
    left->addWidget(m_names);
    auto *buttons = new QHBoxLayout;
    m_choose = new QPushButton(QStringLiteral("Выбрать"), this);
    m_choose->setObjectName(QStringLiteral("ButtonChoose"));
    m_choose->setDefault(true);
    m_delete = new QPushButton(QStringLiteral("Удалить"), this);
    m_delete->setObjectName(QStringLiteral("ButtonDelete"));
    buttons->addWidget(m_choose);
    buttons->addWidget(m_delete);
    left->addLayout(buttons);
    layout->addLayout(left);

    auto *right = new QVBoxLayout;
    auto *group = new QGroupBox(QStringLiteral(" Новый ученик "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *form = new QGridLayout(group);
    m_name = new QLineEdit(QStringLiteral("Ученик1"), group);
    m_name->setObjectName(QStringLiteral("EditName"));
    m_password = new QLineEdit(group);
    m_password->setObjectName(QStringLiteral("EditPassword"));
    m_confirm = new QLineEdit(group);
    m_confirm->setObjectName(QStringLiteral("EditConfirm"));
    for (QLineEdit *e : { m_password, m_confirm }) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    const std::pair<const char *, QLineEdit *> fields[] = {
        { "Имя", m_name }, { "Пароль", m_password }, { "Подтвердите пароль", m_confirm } };
    for (int row = 0; row < 3; ++row) {
        auto *caption = new QLabel(QString::fromUtf8(fields[row].first), group);
        caption->setBuddy(fields[row].second);
        form->addWidget(caption, row, 0);
        form->addWidget(fields[row].second, row, 1);
    }
    m_create = new QPushButton(QStringLiteral("Создать"), group);
    m_create->setObjectName(QStringLiteral("ButtonCreate"));
    form->addWidget(m_create, 3, 1);
    right->addWidget(group);
    m_caps = new QLabel(QStringLiteral("\"Caps Lock\" включен"), this);
    m_caps->setObjectName(QStringLiteral("LabelCaps"));
    m_caps->setStyleSheet(QStringLiteral("color: red"));
    m_caps->hide();
    right->addWidget(m_caps);
    auto *waiverRow = new QHBoxLayout;
    m_waiver = new QCheckBox(QStringLiteral("Игнорировать пароль ученика"), this);
    m_waiver->setObjectName(QStringLiteral("CheckBoxWaiver"));
    m_waiver->setToolTip(QStringLiteral("Действует только для текущего сеанса"));
    auto *waiverLabel = new ClickableLabel(QStringLiteral("(учителя с паролем)"), this);
    waiverLabel->setObjectName(QStringLiteral("LabelWaiver"));
    waiverLabel->clicked = [this] { m_waiver->toggle(); };
    m_waiverLabel = waiverLabel;
    waiverRow->addWidget(m_waiver);
    waiverRow->addWidget(m_waiverLabel);
    right->addLayout(waiverRow);
    right->addStretch();
    layout->addLayout(right);

    connect(m_names, &QListWidget::itemDoubleClicked, this, &StudentsDialog::chooseSelected);
    connect(m_choose, &QPushButton::clicked, this, &StudentsDialog::chooseSelected);
    connect(m_delete, &QPushButton::clicked, this, &StudentsDialog::deleteSelected);
    connect(m_create, &QPushButton::clicked, this, &StudentsDialog::createStudent);
    connect(m_waiver, &QCheckBox::toggled, this, [this](bool on) {
        m_state.waiver = on;
        if (!on && !isTeacher(m_state.current)) {
            m_waiver->hide();
            m_waiverLabel->hide();
        }
    });
    connect(m_names, &QListWidget::currentRowChanged, this, [this](int row) { m_state.storedIndex = row; });

    m_name->installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QString StudentsDialog::studentListPath() const
{
    return m_folder.sysFolder() + QStringLiteral("/Usr.rhp");
}

void StudentsDialog::prepare()
{
    m_list.load(studentListPath());
    if (!m_list.ignoredLines().isEmpty() && showStatus)
        showStatus(QStringLiteral("Ученики с одинаковыми именами без учёта регистра пропущены: ")
            + m_list.ignoredNames().join(QStringLiteral(", ")));
    rebuildNames();
    if (m_names->currentRow() < 0 && m_state.storedIndex >= 0 && m_state.storedIndex < m_names->count())
        m_names->setCurrentRow(m_state.storedIndex);
    if (!m_state.current.isEmpty()) {
        const int at = m_list.indexOf(m_state.current);
        if (at >= 0)
            m_names->setCurrentRow(at);
    }
    m_names->setFocus();
    applyTeacherRules();
}

void StudentsDialog::rebuildNames()
{
    // Unblocked, clear would report row -1 and overwrite m_state.storedIndex. The refilled list
    // has no current row, so callers that need one set it afterwards.
    const QSignalBlocker block(m_names);
    m_names->clear();
    m_names->addItems(m_list.names());
}

void StudentsDialog::applyTeacherRules()
{
    const bool teacherExists = m_list.hasTeacher();
    // With no teacher on the list anyone may add and delete pupils; once there is one, only a
    // teacher as current pupil may.
    const bool mayEdit = !teacherExists || isTeacher(m_state.current);
    for (QWidget *w : std::initializer_list<QWidget *> { m_delete, m_create, m_name, m_password, m_confirm })
        w->setEnabled(mayEdit);
    const QString background = mayEdit ? QStringLiteral("white") : QStringLiteral("silver");
    m_name->setStyleSheet(QStringLiteral("background: ") + background);
    // Setting a style sheet replaces the whole previous one, so the password character has to be
    // repeated next to the background.
    for (QLineEdit *e : { m_password, m_confirm })
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42; background: ") + background);
    {
        // The box only mirrors the stored state here. Its handler would write that state again and
        // might hide the controls before visibility is decided below.
        const QSignalBlocker block(m_waiver);
        m_waiver->setChecked(m_state.waiver);
    }
    // A teacher sees the waiver whenever the list has a teacher. A pupil sees it only while it is
    // on, which leaves a way to switch it off.
    bool showWaiver = false;
    if (teacherExists)
        showWaiver = isTeacher(m_state.current) || m_waiver->isChecked();
    m_waiver->setVisible(showWaiver);
    m_waiverLabel->setVisible(showWaiver);
}

void StudentsDialog::updateCapsWarning()
{
    // Without a keyboard object the warning stays hidden.
    m_caps->setVisible(m_keyboard && m_keyboard->capsLockOn());
}

bool StudentsDialog::passwordAccepted(int index, const QString &caption, const QString &label)
{
    const QString line = m_list.lines().at(index);
    const QString name = lineName(line);
    const QString digest = lineDigest(line);
    if ((m_waiver->isChecked() && !isTeacher(name)) || digest.isEmpty())
        return true;
    const QString answer = askPassword(caption, label);
    updateCapsWarning();
    if (answer.isEmpty())
        return false;
    if (!passwordMatches(digest, name, answer)) {
        m_prompts.error(kTitle,
            passwordsAvailable()
                ? QStringLiteral("Пароль не верен")
                : QStringLiteral("Не могу проверить пароль: библиотека libsodium недоступна."));
        return false;
    }
    return true;
}

void StudentsDialog::chooseSelected()
{
    updateCapsWarning();
    const int index = m_names->currentRow();
    if (index < 0)
        return;
    const QString name = m_list.names().at(index);
    if (name == m_state.lastChosen) {
        m_prompts.error(kTitle, QStringLiteral("Пользователь уже и так выбран"));
        return;
    }
    if (!passwordAccepted(index, kTitle, QStringLiteral("Введите пароль пользователя:")))
        return;
    const StudentsRunState before = m_state;
    m_state.storedIndex = index;
    m_state.lastChosen = name;
    m_state.current = name;
    if (switchTo && !switchTo(name)) {
        m_state = before;
        return;
    }
    accept();
}

void StudentsDialog::deleteSelected()
{
    updateCapsWarning();
    const int index = m_names->currentRow();
    if (index < 0)
        return;
    // The password comes before the confirmation, so a refused user never reaches the question.
    // The prompt is in the caption here and the label stays empty.
    if (!passwordAccepted(index, QStringLiteral("Введите пароль пользователя"), QString()))
        return;
    if (!m_prompts.question(kTitle, QStringLiteral("Удалить пользователя?")))
        return;
    // The pupil's folder stays: creating the name again finds its data.
    m_list.removeAt(index);
    rebuildNames();
    saveList();
}

void StudentsDialog::createStudent()
{
    updateCapsWarning();
    const QString name = m_name->text().trimmed();
    const QString problem = nameProblem(name);
    if (!problem.isEmpty()) {
        m_prompts.error(kTitle, problem);
        return;
    }
    // "петя" beside Петя would look like one pupil and be two to the password check.
    if (m_list.isTaken(name)) {
        m_prompts.error(kTitle, QStringLiteral("Такой ученик уже есть. Впишите другое имя ученика."));
        return;
    }
    if (m_password->text() != m_confirm->text()) {
        m_prompts.error(kTitle, QStringLiteral("Пароли не совпадают."));
        return;
    }
    const QString folder = m_folder.dataFolder(name);
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        m_prompts.error(kTitle,
            QStringLiteral("Не могу создать нового ученика\nПроблема создания каталога \\Sys\\") + name);
        return;
    }
    const int at = m_list.add(name, m_password->text());
    if (at < 0) {
        m_prompts.error(kTitle,
            QStringLiteral("Не могу сохранить пароль: библиотека libsodium недоступна.\n"
                           "Ученик не создан; без пароля его можно создать."));
        return;
    }
    m_password->clear();
    m_confirm->clear();
    rebuildNames();
    m_names->setCurrentRow(at);
    saveList();
}

void StudentsDialog::saveList()
{
    QString error;
    // A failed write is reported but not undone in memory; the next prepare reads the file again.
    if (!m_list.save(studentListPath(), &error))
        m_prompts.error(kTitle, error);
}

void StudentsDialog::paintEvent(QPaintEvent *event)
{
    // Repainting also catches a Caps Lock change made while another window had the focus. Setting
    // an unchanged visibility does nothing, so this does not cause endless repaints.
    updateCapsWarning();
    QDialog::paintEvent(event);
}

bool StudentsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease)
        updateCapsWarning();
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only characters are filtered: Esc, Enter and the other keys that type nothing do their work.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backspace || text.isEmpty()
            || !text.front().isPrint())
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        return !(text.size() == 1 && isNameCharacter(text[0]));
    }
    return QDialog::eventFilter(watched, event);
}
