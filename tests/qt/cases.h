#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <map>

// The case tables of tests/cases, which every platform's suite reads: the Qt suites feed their
// _data functions from them.

// The rows of one array of a table. A table that cannot be read, or holds no such rows, stops
// the suite: it would pass every test it feeds.
inline QJsonArray caseRows(const char* table, const char* member)
{
    const QString path = QStringLiteral(CALSIGNO_CASES "/%1.json").arg(table);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll(), &error)[member].toArray();
    if (error.error != QJsonParseError::NoError || rows.isEmpty())
        qFatal("%s holds no %s: %s", qPrintable(path), member, qPrintable(error.errorString()));
    return rows;
}

// The row's name, which names it in the suite's output.
inline QByteArray caseName(const QJsonValue& row)
{
    return row["name"].toString().toUtf8();
}

// A text of a table: a string, or parts each repeated a number of times.
inline QString caseText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    QString text;
    for (const QJsonValue& part : value.toArray())
        text += part[0].toString().repeated(part[1].toInt());
    return text;
}

inline QList<int> caseNumbers(const QJsonValue& value)
{
    QList<int> numbers;
    for (const QJsonValue& number : value.toArray())
        numbers << number.toInt();
    return numbers;
}

// A box's text by its name in messages.json; a name the table lacks stops the suite.
inline QString message(const QString& name)
{
    static const std::map<QString, QString> texts = [] {
        std::map<QString, QString> texts;
        for (const QJsonValue& row : caseRows("messages", "messages"))
            texts.emplace(row["name"].toString(), row["text"].toString());
        return texts;
    }();
    const auto found = texts.find(name);
    if (found == texts.end())
        qFatal("messages.json has no message %s", qPrintable(name));
    return found->second;
}
