#pragma once
#include <QList>
#include <QString>

// What each position of each permission group guards, in the hub and in the
// suite's programs: the labels of the rights program's grid, and the
// positions the suite's programs brought (a database upgraded to them gives
// those positions to the users who hold the group's position 1).
struct Direito
{
    QString grupo;
    int posicao = 0;
    QString rotulo;
    bool dosProgramas = false; // checked by a program of the suite, not by the hub
};

const QList<Direito> &DireitosDoSistema();
// The group's description ("Clientes", "Contas a Pagar"...).
QString DescricaoDoGrupo(const QString &grupo);
// The label of a position; empty when nothing checks it.
QString RotuloDoDireito(const QString &grupo, int posicao);
// The positions of a group that the suite's programs brought.
QList<int> PosicoesDosProgramas(const QString &grupo);
