/*
 * Checks choosePlatform against a table of launch environments, before the application exists.
 * Each row sets an explicit platform, a session type, a Wayland display name and whether an X
 * server is reachable, with the plugin name expected back. An empty expected name means Qt keeps
 * its own choice. The test fills a PlatformEnvironment from the row, always with display ":0", and
 * compares.
 */
#include <QTest>

#include "app/platformu.h"

// The platform plugin chosen before the application starts.
class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void choosesXcbOnlyOnWaylandWithAnXServer_data() {
    QTest::addColumn<QByteArray>("qpaPlatform");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<bool>("xServer");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("wayland session with XWayland")
        << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << true
        << QByteArray("xcb");
    QTest::newRow("wayland display without session type")
        << QByteArray() << QByteArray() << QByteArray("wayland-1") << true << QByteArray("xcb");
    // Wayland with no reachable X server gives nothing to fall back to, so the choice stays empty.
    QTest::newRow("wayland without an X server")
        << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << false
        << QByteArray();
    QTest::newRow("x11 session keeps Qt's choice")
        << QByteArray() << QByteArray("x11") << QByteArray() << true << QByteArray();
    // A platform already set yields an empty result, even on Wayland with an X server.
    QTest::newRow("explicit platform wins") << QByteArray("wayland") << QByteArray("wayland")
                                            << QByteArray("wayland-0") << true << QByteArray();
  }
  void choosesXcbOnlyOnWaylandWithAnXServer() {
    QFETCH(QByteArray, qpaPlatform);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(bool, xServer);
    QFETCH(QByteArray, expected);
    PlatformEnvironment environment;
    environment.qpaPlatform = qpaPlatform;
    environment.sessionType = sessionType;
    environment.waylandDisplay = waylandDisplay;
    // The display is the same in every row, so only xServerReachable varies the X side.
    environment.display = ":0";
    environment.xServerReachable = xServer;
    QCOMPARE(choosePlatform(environment), expected);
  }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
