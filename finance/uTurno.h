#pragma once
#include "platform/ui/RegisterWindow.h"

// TFrmTurno: "Turnos", the shifts of the store's day (description, opening
// and closing "HH:NN"; a shift may span midnight). Only the cash register
// program edits them.
class TFrmTurno : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TFrmTurno(QWidget *parent = nullptr);
};

// "HH:NN" with hours 00-23 and minutes 00-59.
bool HoraDeTurnoValida(const QString &hora);
