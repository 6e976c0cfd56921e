#pragma once

#include "rows.h"
// Out of moc's sight: moc follows a suite's includes, and reading the raw string that carries
// window.json it missed the end of the tables' namespace.
#ifndef Q_MOC_RUN
#include "tables/messages.h"
#endif

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The case tables of tests/cases, read as every platform's runners read them (rows.h), for the
// Qt suites' own tests, which feed their _data functions from them.

// The rows of one array of a table. A table that holds no such rows stops the suite: it would
// pass every test it feeds.
template <class Row> std::vector<Row> caseRows(std::string_view table, const char* member)
{
    std::optional<std::vector<Row>> rows = cases::readRows<Row>(table, member);
    if (!rows || rows->empty())
        qFatal("the table holds no %s", member);
    return std::move(*rows);
}

struct Message
{
    std::string name;
    std::string text;
};

CASES_ROW(Message, name, text)

// The boxes' texts of messages.json.
inline const std::vector<Message>& messages()
{
    static const std::vector<Message> rows =
        caseRows<Message>(calsigno::tables::messages, "messages");
    return rows;
}

// A box's text by its name in messages.json; a name the table lacks stops the suite.
inline QString message(const std::string& name)
{
    const auto found = std::find_if(messages().begin(), messages().end(),
                                    [&](const Message& row) { return row.name == name; });
    if (found == messages().end())
        qFatal("messages.json has no message %s", name.c_str());
    return QString::fromStdString(found->text);
}
