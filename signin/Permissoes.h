#pragma once
#include <QByteArray>
#include <QVariant>

// Loads the 24 permission strings of a setup_i row (by its Codigo): each
// stored string unscrambled with the one-character key, in the group order.
void CarregaPermissoes(const QVariant &codigo);

// The stored password of a setup_i row, as bytes.
QByteArray SenhaGravada(const QVariant &codigo);
