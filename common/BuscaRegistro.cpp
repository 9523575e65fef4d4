/*
 * Fills a search box's popup from the box's SQL and turns the box's text into a row. Each user
 * edit clears the picked row and reruns the query with the text as a prefix; column 1 becomes the
 * shown text and column 0 the hidden data, and picking a popup row stores both. codigo and
 * descricao trust a pick only while the text still equals the picked name; otherwise they rerun
 * the query and take its first row.
 */
#include "common/BuscaRegistro.h"
#include "common/ModuloDados.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Command.h"
#include "platform/ui/Widgets.h"
#include <QCompleter>
#include <QSqlQuery>
#include <QStandardItemModel>

BuscaRegistro::BuscaRegistro(const QString &rotulo, const QString &sql, QWidget *parent)
    : QLineEdit(parent), m_rotulo(rotulo), m_sql(sql), m_linhas(new QStandardItemModel(this))
{
    ui::forceUpperCase(this);
    auto *completer = new QCompleter(m_linhas, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Unfiltered: the popup shows every row the query returned, because the SQL has already done
    // the prefix match.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setCompleter(completer);
    // textEdited fires only when the user types, not on setText, so a program filling the box does
    // not start a query.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &texto) {
        ui::runCommand([&] {
            lista(texto);
            if (!texto.isEmpty())
                QLineEdit::completer()->complete();
        });
    });
    connect(completer, qOverload<const QModelIndex &>(&QCompleter::activated), this, [this](const QModelIndex &i) {
        m_codigo = i.data(Qt::UserRole);
        m_nome = i.data(Qt::DisplayRole).toString();
    });
}

void BuscaRegistro::lista(const QString &texto)
{
    m_codigo = QVariant();
    m_nome.clear();
    m_linhas->clear();
    if (texto.isEmpty())
        return;
    QSqlQuery q = ModuloDados::atual()->conexaoPrincipal().execute(m_sql, {{QStringLiteral("texto"), data::likeText(texto) + QLatin1Char('%')}});
    while (q.next()) {
        auto *item = new QStandardItem(q.value(1).toString());
        item->setData(q.value(0), Qt::UserRole);
        m_linhas->appendRow(item);
    }
}

QVariant BuscaRegistro::codigo() const
{
    if (m_codigo.isValid() && m_nome == text())
        return m_codigo;
    if (!text().trimmed().isEmpty()) {
        QSqlQuery q = ModuloDados::atual()->conexaoPrincipal().execute(m_sql, {{QStringLiteral("texto"), data::likeText(text()) + QLatin1Char('%')}});
        if (q.next())
            return q.value(0);
    }
    throw RuleError(m_rotulo + QStringLiteral(" em Branco !!!"));
}

QString BuscaRegistro::descricao() const
{
    if (m_codigo.isValid() && m_nome == text())
        return m_nome;
    QSqlQuery q = ModuloDados::atual()->conexaoPrincipal().execute(m_sql, {{QStringLiteral("texto"), data::likeText(text()) + QLatin1Char('%')}});
    return q.next() ? q.value(1).toString() : QString();
}
