#include "textlanguage.h"

#include "platform/text.h"

QString languageAttribute()
{
    return QStringLiteral("language:%1;").arg(QLatin1String(textLanguage));
}
