// tarvo3-server: the game's own score server.
//
//   tarvo3-server --data-dir DIR --port 8015                SQLite in DIR
//   tarvo3-server --database postgresql://user@host/db      one PostgreSQL shared by several servers
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <thread>
#include <tuple>

#include "TarvoVersion.h"
#include "server/ScoreServer.h"

using namespace tarvo::server;

namespace {

int Mistake(const QString& text) {
    std::cerr << "tarvo3-server: " << text.toStdString() << "\n"
              << "Try 'tarvo3-server --help'.\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // SIGINT and SIGTERM end the server through one thread that waits for them; every other
    // thread starts with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvo3-server"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(tarvo::kVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The score server of Tarvo-Trio: accounts, photos, the world top ten, the chat, "
                       "the statistics, the news, the online configuration, the music and the radio's "
                       "station list, over HTTP; and the tournament's tables, played over TCP."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("The server's folder: its SQLite database, the photos, the music player's MP3 "
                       "files in musik/ and the packages with the radio's station list in packages/ "
                       "(default: %1).")
            .arg(QDir::toNativeSeparators(
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tarvo3-server")),
        QStringLiteral("DIR"));
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("The TCP port to listen on, 0 for any free one (default: %1).").arg(kDefaultPort),
        QStringLiteral("N"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("The address to listen on (default: 0.0.0.0, every one)."),
                                    QStringLiteral("ADDRESS"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral(
            "A PostgreSQL database instead of SQLite: postgresql://user[:password]@host[:port]/name."),
        QStringLiteral("URL"));
    const QCommandLineOption news(
        QStringLiteral("news"),
        QStringLiteral("The news number of the news page while the data folder holds no news.txt "
                       "(its first line is the number, the lines below it the news; default: 0)."),
        QStringLiteral("N"));
    const QCommandLineOption writeInterval(
        QStringLiteral("write-interval"),
        QStringLiteral("The least time in milliseconds between two top ten or chat writes from one "
                       "address (default: 1000)."),
        QStringLiteral("MS"));
    parser.addOptions({dataDir, port, listen, database, news, writeInterval});
    AddTournamentOptions(parser);
    if (!parser.parse(QCoreApplication::arguments())) return Mistake(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        return Mistake("unexpected argument " + parser.positionalArguments().first());

    ServerOptions options;
    options.dataDir =
        parser.isSet(dataDir)
            ? parser.value(dataDir).toStdString()
            : (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tarvo3-server")
                  .toStdString();
    if (options.dataDir.empty()) return Mistake(QStringLiteral("--data-dir needs a folder"));
    options.dataDir = std::filesystem::absolute(options.dataDir);
    if (parser.isSet(port)) {
        bool ok = false;
        const int value = parser.value(port).toInt(&ok);
        if (!ok || value < 0 || value > 65535)
            return Mistake("--port takes 0 to 65535, not " + parser.value(port));
        options.port = value;
    }
    for (const auto& [option, value, most] : {std::tuple{&news, &options.newsNumber, 99999},
                                              std::tuple{&writeInterval, &options.writeIntervalMs, 3600000}}) {
        if (!parser.isSet(*option)) continue;
        bool ok = false;
        *value = parser.value(*option).toInt(&ok);
        if (!ok || *value < 0 || *value > most)
            return Mistake(QStringLiteral("--%1 takes 0 to %2, not %3")
                               .arg(option->names().first())
                               .arg(most)
                               .arg(parser.value(*option)));
    }
    if (parser.isSet(listen)) options.listen = parser.value(listen).toStdString();
    if (QString error; !ReadTournamentOptions(parser, options.tournament, &error)) return Mistake(error);
    if (parser.isSet(database)) {
        QString error;
        options.database = ParsePostgresUrl(parser.value(database), &error);
        if (!options.database) return Mistake(error);
    }
    // The shipped packages lie beside the program's folder (build/packages for build/bin); the
    // data folder's own "packages" come first.
    options.packageFolders = {options.dataDir / "packages",
                              std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
                                  ".." / "packages"};

    ScoreServer server(options);
    QString error;
    if (!server.Start(&error)) {
        std::cerr << "tarvo3-server: " << error.toStdString() << "\n";
        return 1;
    }
    std::printf("tarvo3-server %s listening on %s port %d, storage %s\n", tarvo::kVersion,
                options.listen.c_str(), server.Port(), server.Storage().toStdString().c_str());
    std::fflush(stdout);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    stopper.detach();
    server.Run();
    std::printf("tarvo3-server stopped\n");
    return 0;
}
