/*
 * Qt Test cases for the application object and the random generator, each run under a
 * WindowFixture. The message cases check both the box the fixture records in its boxes list and,
 * once SetBoxObserver is given an empty observer, a real QMessageBox that closeRealBoxWith answers
 * with each row's key while noting its traits in a SeenBox. The CreateForm cases check that the
 * creation event runs once before the form shows and that a created window reseeds the generator.
 * The last case checks that RandSeed makes Random's draws repeat and stay in range.
 */
#include "cases.h"
#include "fixture.h"

#include "platform/implementation.h"
#include "platform/random.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// A form that counts its creation events.
class CountingForm : public TForm
{
public:
    // Registers FormCreate as the creation handler, so the event that CreateForm raises lands in
    // it.
    CountingForm() { OnCreate(this, &CountingForm::FormCreate); }
    void FormCreate()
    {
        ++created;
        // Records whether the native window was already visible when the event fired; the test
        // expects it was not.
        shownWhenCreated = Native().window->isVisible();
    }
    int created = 0;
    bool shownWhenCreated = false;
};

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void runningTitle()
    {
        WindowFixture window;
        // The title is expected to be the test program's name, which the message box then takes as
        // its caption.
        QCOMPARE(QString::fromStdString(Application->Title()), QString("tst_application"));
        ShowMessage(message("bravo").toStdString());
        QCOMPARE(window.boxes.size(), std::size_t{1});
        QCOMPARE(window.boxes[0].caption, "tst_application");
        QCOMPARE(window.boxes[0].kind, TBoxKind::Message);
    }

    void realMessageBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void realMessageBox()
    {
        QFETCH(int, key);
        WindowFixture window;
        SetBoxObserver({});
        WindowFixture::show();
        SeenBox seen;
        // Armed before ShowMessage because the box is modal and ShowMessage returns only once the
        // box is closed.
        closeRealBoxWith(Qt::Key(key), seen);
        // The text holds markup and a %1 placeholder; the box must show it verbatim, as plain text
        // with nothing substituted.
        ShowMessage("Essayez encore <b>%1</b>");
        QCOMPARE(seen.caption, QString("tst_application"));
        QCOMPARE(seen.text, QString("Essayez encore <b>%1</b>"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QVERIFY(seen.plainText);
        QVERIFY(seen.modal);
        QVERIFY(seen.centred);
        QVERIFY(seen.keptWithWindow);
        QVERIFY(seen.focusOnOk);
        QVERIFY(seen.closedByKey);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void createFormFiresTheCreationEventOnce()
    {
        WindowFixture window;
        CountingForm* form = nullptr;
        Application->CreateForm(form);
        QCOMPARE(form->created, 1);
        QVERIFY(!form->shownWhenCreated);
    }

    // The window made as the program makes it seeds the generator from the clock: two windows
    // made after the same seed draw different numbers.
    void createdWindowSeedsFromTheClock()
    {
        WindowFixture window;
        std::vector<std::vector<int>> draws;
        for (int i = 0; i < 2; ++i) {
            // Both windows start from seed 42, so if CreateForm did not reseed, both draw lists
            // would equal the seeded list built below.
            RandSeed(42);
            accueil::TFm* form = nullptr;
            Application->CreateForm(form);
            draws.emplace_back();
            for (int j = 0; j < 20; ++j)
                draws.back().push_back(Random(30));
        }
        RandSeed(42);
        std::vector<int> seeded;
        for (int j = 0; j < 20; ++j)
            seeded.push_back(Random(30));
        QVERIFY(draws[0] != seeded);
        QVERIFY(draws[1] != seeded);
        QVERIFY(draws[0] != draws[1]);
    }

    void seededDrawsRepeat()
    {
        RandSeed(42);
        std::vector<int> first;
        for (int i = 0; i < 50; ++i)
            first.push_back(Random(30));
        RandSeed(42);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(Random(30), first[i]);
        // Random(30) must give values from 0 to 29.
        QVERIFY(std::all_of(first.begin(), first.end(), [](int v) { return v >= 0 && v < 30; }));
    }
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
