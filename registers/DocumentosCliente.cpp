/*
 * Checks a client's CPF, CNPJ and state registration in a fixed order, returning the first broken
 * rule as a message with the column to focus, or nothing. It also splits a date into unpadded day,
 * month and year.
 */
#include "registers/DocumentosCliente.h"
#include "platform/docs/Cnpj.h"
#include "platform/docs/Cpf.h"
#include "platform/docs/InscricaoEstadual.h"

std::optional<FalhaDocumento> VerificaDocumentosCliente(const QString &cpf, const QString &cnpj, const QString &ie,
                                                        const QString &uf)
{
    const bool temCpf = !cpf.isEmpty();
    const bool temCnpj = !cnpj.isEmpty();
    // Both documents filled is refused before either is validated, and the cursor goes to the CPF
    // box.
    if (temCpf && temCnpj)
        return FalhaDocumento{QStringLiteral("Só Pode ser Preenchido um Campo, CPF ou CNPJ !!!"), QStringLiteral("Cpf")};
    if (temCpf && !docs::isValidCpf(cpf))
        return FalhaDocumento{QStringLiteral("CPF Invalido !!!"), QStringLiteral("Cpf")};
    if (temCnpj && !docs::isValidCnpj(cnpj))
        return FalhaDocumento{QStringLiteral("CNPJ Invalido !!!"), QStringLiteral("Cgc")};
    if (!temCpf && temCnpj && !docs::isValidInscricaoEstadual(ie, uf))
        return FalhaDocumento{QStringLiteral("Inscrição Estadual Invalido !!!"), QStringLiteral("IE")};
    return std::nullopt;
}

PartesDaData PartesDe(const QDate &data)
{
    // A null or invalid date gives three empty strings.
    if (!data.isValid())
        return {};
    return {QString::number(data.day()), QString::number(data.month()), QString::number(data.year())};
}
