/*
 * Builds the whole About dialog in its constructor and then answers two buttons: OK accepts and
 * closes it, the other hands the data directory to the URL opener. The facts are copied, but the
 * interaction is held by reference and must outlive the box. The widgets are children of the
 * dialog, which deletes them.
 */
#include "gui/app/about_box.h"

#include "gui/ui/interaction.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

// An empty opener is replaced by the desktop's own, so m_openUrl can be called without a test.
AboutBox::AboutBox(const ProgramFacts& facts, Interaction& interaction, QWidget* parent,
                   UrlOpener openUrl)
    : QDialog(parent)
    , m_facts(facts)
    , m_interaction(interaction)
    , m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(&QDesktopServices::openUrl))
    , m_name(new QLabel(facts.name + QStringLiteral(" ") + facts.version, this))
    , m_directory(new QLabel(QDir::toNativeSeparators(facts.homeDirectory), this))
    , m_licence(new QLabel(this))
    , m_openDirectory(new QPushButton(QStringLiteral("&Open Data Directory"), this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Tallyvane"));
    m_name->setObjectName(QStringLiteral("ProgramName"));
    QFont nameFont = m_name->font();
    // Scaled from the font in use, so it follows the user's setting: 10 points become 14.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    nameFont.setBold(true);
    m_name->setFont(nameFont);

    auto* purpose = new QLabel(
        QStringLiteral("Personal finance: investments, net worth, loans and savings."), this);
    auto* directoryLabel = new QLabel(QStringLiteral("Data directory in use:"), this);
    directoryLabel->setBuddy(m_openDirectory);
    m_directory->setObjectName(QStringLiteral("DataDirectory"));
    // As plain text, a path that contains "<" or "&" is shown literally and not taken for markup.
    m_directory->setTextFormat(Qt::PlainText);
    m_directory->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_openDirectory->setObjectName(QStringLiteral("OpenDataDirectory"));
    m_licence->setObjectName(QStringLiteral("Licence"));
    m_licence->setTextFormat(Qt::PlainText);
    m_licence->setWordWrap(true);
    m_licence->setText(
        QStringLiteral("Licence: ") + facts.licence
        + QStringLiteral(".\nThis program comes with ABSOLUTELY NO WARRANTY; it is free "
                         "software, and you may share and change it under that licence."));
    m_ok->setObjectName(QStringLiteral("AboutOK"));
    m_ok->setDefault(true);

    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes the button box emit accepted() when OK is clicked, which the last
    // connection turns into accept().
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(purpose);
    layout->addSpacing(8);
    layout->addWidget(directoryLabel);
    layout->addWidget(m_directory);
    layout->addWidget(m_openDirectory, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(m_licence);
    layout->addWidget(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_openDirectory, &QPushButton::clicked, this, &AboutBox::openDataDirectory);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void AboutBox::openDataDirectory()
{
    // The URL is built from the stored path; native separators are used only in the text shown.
    // The dialog stays open whether or not the opener succeeds.
    if (!m_openUrl(QUrl::fromLocalFile(m_facts.homeDirectory)))
        m_interaction.message(this, QStringLiteral("About Tallyvane"),
                              QStringLiteral("No file manager could open ")
                                  + QDir::toNativeSeparators(m_facts.homeDirectory)
                                  + QStringLiteral("."));
}

} // namespace tv
