/*
 * Checks client and supplier documents before saving, returning the first broken rule as a message
 * and the column to focus, or nothing. The functions only decide which validator from docs
 * applies; the digit rules live there. PartesDe splits a date into unpadded day, month and year
 * text.
 */
#include "registers/Documentos.h"
#include "platform/docs/Cnpj.h"
#include "platform/docs/Cpf.h"
#include "platform/docs/InscricaoEstadual.h"

std::optional<FalhaDocumento> VerificaDocumentosCliente(const QString &cpf, const QString &cnpj, const QString &ie,
                                                        const QString &uf)
{
    const bool temCpf = !cpf.isEmpty();
    const bool temCnpj = !cnpj.isEmpty();
    if (temCpf && temCnpj)
        return FalhaDocumento{QStringLiteral("Só Pode ser Preenchido um Campo, CPF ou CNPJ !!!"), QStringLiteral("Cpf")};
    if (temCpf && !docs::isValidCpf(cpf))
        return FalhaDocumento{QStringLiteral("CPF Invalido !!!"), QStringLiteral("Cpf")};
    if (temCnpj && !docs::isValidCnpj(cnpj))
        return FalhaDocumento{QStringLiteral("CNPJ Invalido !!!"), QStringLiteral("Cgc")};
    // The state registration is checked only for a company, that is a CNPJ typed with the CPF
    // empty.
    if (!temCpf && temCnpj && !docs::isValidInscricaoEstadual(ie, uf))
        return FalhaDocumento{QStringLiteral("Inscrição Estadual Invalido !!!"), QStringLiteral("IE")};
    return std::nullopt;
}

std::optional<FalhaDocumento> VerificaDocumentoFornecedor(const QString &cgcCpf)
{
    const QString campo = QStringLiteral("Cgccpf");
    if (cgcCpf.isEmpty())
        return FalhaDocumento{QStringLiteral("CPF ou CNPJ é Obrigatório !!!"), campo};
    const qsizetype tamanho = docs::withoutPunctuation(cgcCpf).size();
    // Length is counted without punctuation: "123.456.789-09" has 11 and is checked as a CPF, 14
    // characters as a CNPJ, and one character is not checked at all.
    if (tamanho >= 2 && tamanho <= 11 && !docs::isValidCpf(cgcCpf))
        return FalhaDocumento{QStringLiteral("CPF Invalido !!!"), campo};
    if (tamanho > 11 && !docs::isValidCnpj(cgcCpf))
        return FalhaDocumento{QStringLiteral("CNPJ Invalido !!!"), campo};
    return std::nullopt;
}

PartesDaData PartesDe(const QDate &data)
{
    if (!data.isValid())
        return {};
    return {QString::number(data.day()), QString::number(data.month()), QString::number(data.year())};
}
