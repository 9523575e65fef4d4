/*
 * The first copy for a key and user runs a local server named key-USER. Each later copy connects
 * briefly and writes "activate", which the server turns into activationRequested. anotherIsRunning
 * only probes that name, so a copy that gets no answer goes on to listen.
 */
#include "platform/system/SingleInstance.h"
#include <QLocalServer>
#include <QLocalSocket>

namespace sys {

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_name(key + QLatin1Char('-') + qEnvironmentVariable("USER", QStringLiteral("user")))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::anotherIsRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(500))
        return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    // UserAccessOption restricts the socket to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A name left behind by a copy that crashed.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().startsWith("activate"))
                    emit activationRequested();
                client->disconnectFromServer();
            });
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
    return true;
}

} // namespace sys
