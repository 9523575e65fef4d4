#pragma once
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// A window's child by objectName; the test fails when there is none.
template <class T>
T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        ADD_FAILURE() << window->objectName().toStdString() << " has no " << name.toStdString();
    return found;
}

template <class T>
T *child(QWidget *window, const char *name)
{
    return child<T>(window, QString::fromLatin1(name));
}
