/*
 * Checks that a SingleInstance made with a fresh key finds nobody running and can listen. A second
 * instance with the same key, made on another thread, must then find the first, which emits
 * activationRequested exactly once.
 */
#include "platform/system/SingleInstance.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(SingleInstanceTest, ASecondCopyFindsTheFirstAndAsksItForward)
{
    // A random key, so no other running copy or earlier test run shares it.
    const QString key = QStringLiteral("qox-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    sys::SingleInstance first(key);
    EXPECT_FALSE(first.anotherIsRunning());
    ASSERT_TRUE(first.listen());
    int activations = 0;
    QObject::connect(&first, &sys::SingleInstance::activationRequested, [&activations] { ++activations; });

    // The second copy connects from another thread, as another process would.
    bool found = false;
    std::thread second([&key, &found] {
        sys::SingleInstance copy(key);
        found = copy.anotherIsRunning();
    });
    QElapsedTimer timer;
    timer.start();
    // The request reaches the first instance only through its event loop, so events are pumped
    // until the signal arrives or three seconds pass.
    while (activations == 0 && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Joined after the loop: the thread's exchange needs the events above to complete.
    second.join();
    EXPECT_TRUE(found);
    EXPECT_EQ(activations, 1);
}

} // namespace
