/*
 * Adds the licence and about items to the help menu and shows a dialog for each. build() must run
 * first, since both window methods take the parent and the folders from the context it keeps. A
 * click gets the dialog from its window method, which makes it once, and passes it to bringUp().
 * Closing only hides a dialog, so its text stays as first read.
 */
#include "about/widgets/AboutModule.h"

#include "about/AboutTexts.h"
#include "frame/AppContext.h"
#include "frame/Product.h"
#include "frame/widgets/ActionRegistry.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

void AboutModule::build(AppContext &context)
{
    // Kept before the check below, so both windows can still be opened from code when there is no
    // action registry.
    m_context = &context;
    if (!context.actions)
        return;
    QMenu *help = context.actions->menu(MenuId::Help);
    QAction *licence
        = context.actions->add(help, QStringLiteral("N24"), QStringLiteral("Лицензионное соглашение..."));
    // The connection ends with the action, but the lambda holds a bare this: the module must exist
    // whenever the item can be triggered.
    QObject::connect(licence, &QAction::triggered, licence, [this] { bringUp(licenceWindow()); });
    QAction *about = context.actions->add(help, QStringLiteral("N22"), QStringLiteral("О программе..."));
    QObject::connect(about, &QAction::triggered, about, [this] { bringUp(aboutWindow()); });
}

void AboutModule::bringUp(QDialog *window)
{
    // For a window already open behind another, show() changes nothing; the next two calls bring
    // it forward.
    window->show();
    window->raise();
    window->activateWindow();
}

QDialog *AboutModule::aboutWindow()
{
    // The QPointer turns null if the parent window deletes the dialog, so a dangling pointer is
    // not returned.
    if (m_about)
        return m_about;
    m_about = new QDialog(m_context->window);
    m_about->setObjectName(QStringLiteral("TFormAbout"));
    m_about->setWindowTitle(QStringLiteral("О программе"));
    auto *layout = new QVBoxLayout(m_about);
    const ProgramFolder &folder = m_context->services.folder;
    auto *text = new QLabel(about::aboutText(folder.root(), folder.userRoot()), m_about);
    text->setObjectName(QStringLiteral("LabelAbout"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, m_about);
    // A button with ActionRole emits neither accepted nor rejected, so the about window stays open
    // behind the licence.
    QPushButton *licence = buttons->addButton(QStringLiteral("Лицензионное соглашение..."), QDialogButtonBox::ActionRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, m_about, &QDialog::accept);
    QObject::connect(licence, &QPushButton::clicked, m_about, [this] { bringUp(licenceWindow()); });
    layout->addWidget(buttons);
    m_about->setMinimumWidth(420);
    return m_about;
}

QDialog *AboutModule::licenceWindow()
{
    if (m_licence)
        return m_licence;
    m_licence = new QDialog(m_context->window);
    m_licence->setObjectName(QStringLiteral("TForm8"));
    m_licence->setWindowTitle(QStringLiteral("Лицензионное соглашение"));
    auto *layout = new QVBoxLayout(m_licence);
    auto *text = new QPlainTextEdit(m_licence);
    text->setObjectName(QStringLiteral("MemoLicence"));
    text->setAccessibleName(QStringLiteral("Лицензионное соглашение"));
    text->setProperty("schemeRole", QStringLiteral("sheet"));
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(about::licenceText(m_context->services.folder.path(u"LICENSE")));
    layout->addWidget(text);
    // Close has the reject role, so rejected is the signal to connect.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_licence);
    QObject::connect(buttons, &QDialogButtonBox::rejected, m_licence, &QDialog::reject);
    layout->addWidget(buttons);
    m_licence->resize(640, 520);
    return m_licence;
}
