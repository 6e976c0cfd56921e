/*
 * Runs FitBox over each row of the boxfit table, read from the path CALSIGNO_BOXFIT_TABLE.
 * fitBox_data turns each row into an area, a list of shapes and the expected text index, left and
 * top; fitBox places them and compares. The shapes reach FitBox only through a callback, which
 * records how far FitBox asked, so each row also checks that FitBox stopped at the text it chose.
 */
#include "platform/boxfit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <vector>

// The rows of tests/boxfit.json, which every platform's suite reads.
class tst_boxfit : public QObject
{
    Q_OBJECT

private slots:
    void fitBox_data();
    void fitBox();
};

Q_DECLARE_METATYPE(TBounds)
Q_DECLARE_METATYPE(std::vector<TBoxShape>)

void tst_boxfit::fitBox_data()
{
    QTest::addColumn<TBounds>("area");
    QTest::addColumn<std::vector<TBoxShape>>("shapes");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QFile table(CALSIGNO_BOXFIT_TABLE);
    QVERIFY2(table.open(QIODevice::ReadOnly), CALSIGNO_BOXFIT_TABLE);
    const QJsonArray rows = QJsonDocument::fromJson(table.readAll())["cases"].toArray();
    // A missing or empty cases array fails here, since it would leave no rows to test.
    QVERIFY2(!rows.isEmpty(), "the table holds no cases");
    for (const QJsonValue& row : rows) {
        const QJsonArray area = row["area"].toArray();
        std::vector<TBoxShape> shapes;
        for (const QJsonValue& shape : row["shapes"].toArray()) {
            const QJsonArray s = shape.toArray();
            // Each shape is six numbers: the first two become its first two members, and the last
            // four are grouped as its third.
            shapes.push_back({s[0].toInt(),
                              s[1].toInt(),
                              {s[2].toInt(), s[3].toInt(), s[4].toInt(), s[5].toInt()}});
        }
        QTest::newRow(row["name"].toString().toUtf8())
            << TBounds{area[0].toInt(), area[1].toInt(), area[2].toInt(), area[3].toInt()} << shapes
            << row["text"].toInt() << row["left"].toInt() << row["top"].toInt();
    }
}

void tst_boxfit::fitBox()
{
    QFETCH(TBounds, area);
    QFETCH(std::vector<TBoxShape>, shapes);
    QFETCH(int, text);
    QFETCH(int, left);
    QFETCH(int, top);
    // Measuring may cost: no text is measured past the one that fits.
    std::size_t measured = 0;
    const TBoxPlace place = FitBox(
        shapes.size(),
        [&](std::size_t i) {
            // Holds the highest index asked for, plus one. at throws on an index past the row's
            // shapes.
            measured = std::max(measured, i + 1);
            return shapes.at(i);
        },
        area);
    QCOMPARE(int(place.text), text);
    QCOMPARE(place.left, left);
    QCOMPARE(place.top, top);
    // For example, a row expecting text 2 must have asked for shapes 0 to 2 only, so measured is
    // 3.
    QCOMPARE(int(measured), text + 1);
}

QTEST_APPLESS_MAIN(tst_boxfit)
#include "tst_boxfit.moc"
