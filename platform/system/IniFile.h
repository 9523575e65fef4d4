#pragma once
#include <QString>
#include <QStringList>

// A plain INI file read the way the desktop platform reads it: section and key
// names without regard to case, values as written (blanks around them and
// surrounding quotes removed), missing keys give the caller's default.
namespace sys {

class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QString &path);
    static IniFile fromText(const QString &text);

    bool exists() const { return m_exists; }
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Decimal integer; anything that is not a number gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue = 0) const;
    // Number written with the decimal separator of the program's locale (pt_BR: ",").
    double readFloat(const QString &section, const QString &key, double defaultValue = 0) const;
    bool hasKey(const QString &section, const QString &key) const;

    // Writing keeps every other line of the file as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    bool save(const QString &path) const;
    QString text() const { return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

private:
    qsizetype findKey(const QString &section, const QString &key, qsizetype *sectionEnd = nullptr) const;

    QStringList m_lines;
    bool m_exists = false;
};

} // namespace sys
