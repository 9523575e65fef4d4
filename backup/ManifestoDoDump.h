#pragma once
#include <QByteArrayView>
#include <QMap>
#include <QString>

// Table → "rows:checksum", per database ("principal", "loja").
using Manifesto = QMap<QString, QMap<QString, QString>>;

// The row counts and checksums of the tables of a dump, read line by line as
// it streams. Each INSERT's rows are split (quotes and escapes honoured, on
// one line or on many) and their texts hashed and summed, so the same data
// dumped again gives the same figures whatever the order of its rows or the
// way its statements are broken into lines.
class ManifestoDoDump
{
public:
    // The databases to read, by name, with the key each goes under.
    explicit ManifestoDoDump(QMap<QString, QString> chaveDoBanco);

    void linha(QByteArrayView texto);
    Manifesto resultado() const;

private:
    struct Tabela
    {
        qint64 linhas = 0;
        quint64 soma = 0;
    };
    void linhasDoInsert(QByteArrayView valores);

    QMap<QString, QString> m_chaveDoBanco;
    QString m_banco; // key of the database the dump is in, empty when not one of ours
    QMap<QString, QMap<QString, Tabela>> m_tabelas;
    // The INSERT being read, until its ';'.
    Tabela *m_insert = nullptr;
    int m_nivel = 0;
    bool m_emTexto = false;
    bool m_escapado = false;
    quint64 m_hashDaLinha = 0;
};
