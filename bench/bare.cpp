// The yardstick: a bare Qt program with one window holding the same 22 widgets as Calsigno's,
// at the same places, and nothing else but a message box on its "Valider" button.
//   calsigno_bare           in Qt's default face
//   calsigno_bare --face    in the window's face and sizes, the first of its faces the machine
//                           has: what any program drawn in them would pay
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The window's pixel heights: the form's for buttons and choices, the texts' for labels and
// boxes, the "=" signs' for the two labels 23 pixels high.
constexpr int formPx = 11, textPx = 13, equalsPx = 16;

void sized(QWidget* widget, int px)
{
    QFont font = widget->font();
    font.setPixelSize(px);
    widget->setFont(font);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool face = argc > 1 && QByteArrayView(argv[1]) == "--face";
    QWidget window;
    window.setWindowTitle("BARE");
    window.move(118, 125);
    window.resize(561, 384);
    if (face) {
        QFont font;
        for (const char* family : {"Comic Sans MS", "Comic Neue"}) {
            if (QFontDatabase::hasFamily(family)) {
                font.setFamily(family);
                break;
            }
        }
        font.setPixelSize(formPx);
        window.setFont(font);
    }

    const QRect labels[] = {{24, 88, 194, 18}, {16, 16, 147, 18}, {18, 40, 510, 18},
                            {150, 212, 4, 18}, {224, 248, 8, 23}, {224, 208, 8, 23},
                            {16, 64, 390, 18}};
    for (const QRect& geometry : labels) {
        auto* label = new QLabel("Label", &window);
        label->setGeometry(geometry);
        if (face)
            sized(label, geometry.height() == 23 ? equalsPx : textPx);
    }
    const QRect buttons[] = {{432, 144, 81, 25},  {296, 144, 97, 25}, {432, 288, 81, 25},
                             {200, 296, 193, 17}, {296, 104, 97, 25}, {368, 312, 161, 33}};
    for (const QRect& geometry : buttons)
        (new QPushButton("Button", &window))->setGeometry(geometry);
    const QRect radios[] = {
        {56, 112, 145, 17}, {56, 128, 153, 17}, {56, 144, 161, 17}, {56, 160, 121, 17}};
    for (const QRect& geometry : radios)
        (new QRadioButton("Radio", &window))->setGeometry(geometry);
    (new QCheckBox("Check", &window))->setGeometry(64, 296, 121, 25);
    for (const int top : {208, 248}) {
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(248, top, 57, 26);
        if (face)
            sized(edit, textPx);
    }
    auto* memo = new QPlainTextEdit(&window);
    memo->setGeometry(8, 8, 529, 361);
    if (face)
        sized(memo, textPx);
    memo->hide();
    auto* valid = new QPushButton("Valider", &window);
    valid->setGeometry(432, 208, 81, 25);
    QObject::connect(valid, &QPushButton::clicked, &window,
                     [] { QMessageBox::information(nullptr, "Bare", "Bravo !"); });

    window.show();
    return application.exec();
}
