#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// One running copy per machine and desktop user: the first copy listens under a
// name; a later copy finds it, asks it to come to the front and ends.
namespace sys {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another copy is running (it has been asked to come forward).
    bool anotherIsRunning();
    // Starts listening as the running copy.
    bool listen();

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace sys
