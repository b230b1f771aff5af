#include "app/uAbout.h"

#include "document/Version.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zorp {

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form2");
    setWindowTitle("About ZORP");
    setFixedSize(418, 386);

    auto* title = new QLabel("ZORP", this);
    title->setObjectName("Label1");
    QFont big("MS Sans Serif");
    big.setPixelSize(64);
    big.setBold(true);
    title->setFont(big);
    title->setGeometry(16, 8, 240, 76);

    auto* linksHeading = new QLabel("Some C=64 Links", this);
    linksHeading->setObjectName("Label2");
    linksHeading->setGeometry(264, 12, 150, 16);
    auto* links = new QLabel("www.c64.org\ncsdb.dk\nwww.lemon64.com\nsid.fandom.com", this);
    links->setObjectName("Label3");
    links->setGeometry(264, 30, 150, 64);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName("Memo1");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setGeometry(16, 100, 386, 236);
    text->setPlainText(QStringLiteral(
        "ZORP - sprite objects and tables for the Commodore 64\n"
        "Version %1, released %2\n"
        "\n"
        "Platforms: x86 with Windows 9x / Commodore 64\n"
        "(this build: any desktop that runs Qt 6)\n"
        "Screen: 1024x768 or higher, small fonts\n"
        "\n"
        "The idea: controlled sprite animation. ZORP was first\n"
        "planned to run on the C64 itself; on the PC it became a\n"
        "tool that turns pictures into sprite objects and makes\n"
        "the number tables that move them.\n"
        "\n"
        "Greetings to every scener who still loads from disk.\n"
        "\n"
        "Contact: through the project's issue tracker.\n"
        "\n"
        "-- Qwelt\n").arg(QLatin1String(ZorpVersion), QLatin1String(ZorpReleaseDate)));

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setGeometry(171, 348, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace zorp
