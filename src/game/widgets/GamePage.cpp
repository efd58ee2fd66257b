#include "game/widgets/GamePage.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

GamePage::GamePage(const QString &site, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    m_game = new QPushButton(QStringLiteral("Тирогон"), this);
    m_game->setObjectName(QStringLiteral("ButtonTirogon"));
    m_game->setMinimumSize(160, 48);
    QFont big = m_game->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_game->setFont(big);

    auto *note = new QLabel(QStringLiteral("Другие клавиатурные игры есть на сайте. Для них нужен браузер "
                                           "с поддержкой Flash."),
        this);
    note->setObjectName(QStringLiteral("LabelGames"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);

    // The address as a reader reads it: percent-encoded, the search's words took 2 000 pixels.
    m_link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(site.toHtmlEscaped(), QUrl(site).toDisplayString().toHtmlEscaped()),
        this);
    m_link->setObjectName(QStringLiteral("LinkLabelGames"));
    m_link->setAlignment(Qt::AlignCenter);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The shell opens it, so tests and the installed program go the same way.
    m_link->setOpenExternalLinks(false);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_game, 0, Qt::AlignCenter);
    layout->addSpacing(24);
    layout->addWidget(note);
    layout->addWidget(m_link);
    layout->addStretch();

    // Showing the page puts the focus on the game's button.
    setFocusProxy(m_game);
    connect(m_game, &QPushButton::clicked, this, &GamePage::gameRequested);
    connect(m_link, &QLabel::linkActivated, this, &GamePage::siteRequested);
}
