/*
 * Keeps an INI file as its list of lines, so each lookup rescans them through findKey and a write
 * changes or inserts just one line, leaving comments, order and blank lines as they were. Typed
 * reads parse the string that readString returns.
 */
#include "platform/system/IniFile.h"
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace sys {

namespace {

bool isSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    // A section header is a trimmed line wrapped in brackets: "[ Main ]" gives "Main".
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

} // namespace

IniFile::IniFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    QString text = QString::fromLatin1(file.readAll());
    text.remove(QLatin1Char('\r'));
    m_lines = text.split(QLatin1Char('\n'));
    // A file ending in a newline splits into a last empty element. Dropping trailing blanks keeps
    // text(), which adds its own final newline, from growing the file by a line per save.
    while (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    ini.m_exists = true;
    QString t = text;
    t.remove(QLatin1Char('\r'));
    ini.m_lines = t.split(QLatin1Char('\n'));
    return ini;
}

qsizetype IniFile::findKey(const QString &section, const QString &key, qsizetype *sectionEnd) const
{
    bool inSection = false;
    if (sectionEnd)
        *sectionEnd = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        QString name;
        if (isSectionLine(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            // sectionEnd ends up just after the section's last non-blank line (or its header),
            // where writeString inserts a new key. With a repeated section, the last occurrence
            // sets it.
            if (inSection && sectionEnd)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (sectionEnd && !line.trimmed().isEmpty())
            *sectionEnd = i + 1;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=", with "=" first, or starting with ";" are not keys, though a non-blank
        // comment still moves sectionEnd.
        if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype i = findKey(section, key);
    if (i < 0)
        return defaultValue;
    const QString &line = m_lines.at(i);
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    return value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key).trimmed();
    // Only an optional sign and digits pass: "12abc", "1.5" and "" give the default, as does a
    // number past int's range, which toInt rejects.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?\\d+$"));
    if (!decimal.match(text).hasMatch())
        return defaultValue;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : defaultValue;
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    const QString text = readString(section, key).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    // QLocale() is the program's default locale, so "1,5" reads as 1.5 only where the comma is the
    // decimal separator.
    const double value = QLocale().toDouble(text, &ok);
    return ok ? value : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    qsizetype sectionEnd = -1;
    const qsizetype i = findKey(section, key, &sectionEnd);
    const QString line = key + QLatin1Char('=') + value;
    if (i >= 0) {
        m_lines[i] = line;
    } else if (sectionEnd >= 0) {
        m_lines.insert(sectionEnd, line);
    } else {
        if (!m_lines.isEmpty() && !m_lines.last().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
    }
    m_exists = true;
}

bool IniFile::save(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text().toLatin1()) >= 0;
}

} // namespace sys
