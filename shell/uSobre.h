#pragma once
#include <QDialog>

// About window: a picture, the product and version text, "&Fechar".
class TFrmSobre : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSobre(QWidget *parent = nullptr);
};

// A month calendar to look dates up ("Ca&lendário").
class TFrmCalendario : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmCalendario(QWidget *parent = nullptr);
};
