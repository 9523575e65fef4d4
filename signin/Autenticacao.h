#pragma once
#include "platform/data/Connection.h"
#include <QByteArray>
#include <QVariant>

// The sign-in's reads: the user by name, the password check and the user's
// permission strings.

// True when a setup_i row has this user name.
bool UsuarioCadastrado(data::Connection &connection, const QString &usuario);

// The stored password of a setup_i row (by its Codigo), as bytes.
QByteArray SenhaGravada(data::Connection &connection, const QVariant &codigo);

// True when the typed password, scrambled with the user key, is the stored one.
bool SenhaConfere(data::Connection &connection, const QVariant &codigo, const QString &senhaDigitada);

// True when exactly one setup_i row of this user may see the dashboard.
bool UsuarioVeDashboard(data::Connection &connection, const QString &usuario);

// Loads the 24 permission strings of a setup_i row (by its Codigo): each
// stored string unscrambled with the one-character key, in the group order.
void CarregaPermissoes(data::Connection &connection, const QVariant &codigo);
