// The server's storage through QtSql: SQLite in the data folder by default, or one PostgreSQL
// database that several server processes share. Every statement is written once in the SQL both
// understand and always prepared. QtSql connections belong to the thread that opened them, so
// every worker thread gets its own, with its prepared statements kept for reuse.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::server {

enum class DatabaseKind { SQLite, PostgreSQL };

struct DatabaseOptions {
    DatabaseKind kind = DatabaseKind::SQLite;
    QString file; // SQLite
    QString host, user, password, name;
    int port = 5432;
};

// "postgresql://user[:password]@host[:port]/database" (also "postgres://"); nothing, with a
// reason, for anything else.
std::optional<DatabaseOptions> ParsePostgresUrl(const QString& url, QString* error);

// The tables of one service, version by version: step i brings the schema from version i to i+1.
// A new version is a new step at the end; a step is never changed once released.
struct Schema {
    std::string service;
    std::vector<std::vector<std::string>> steps;
};

class Storage {
  public:
    explicit Storage(DatabaseOptions options);
    ~Storage();

    // Checks the database and brings every schema to its newest version. False with a reason
    // when the database cannot be used.
    bool Open(const std::vector<Schema>& schemas, QString* error);

    // A prepared statement on this thread's connection, ready for its values. The statement
    // stays prepared for the thread's next request.
    QSqlQuery& Statement(const char* sql);

    // Runs `work` in one transaction; false when it or the commit failed (then rolled back). On
    // SQLite the transactions of this process take turns: a writer that finds the file locked
    // would sleep in growing steps, which costs far more than waiting here.
    bool Transaction(const std::function<bool()>& work);

    // Drops this thread's connection after a database failure; the next statement connects anew
    // (a PostgreSQL server that was restarted, for one).
    void Forget();

    const DatabaseOptions& Options() const { return options_; }
    QString Describe() const; // "sqlite /path/file.db" or "postgresql user@host:port/db"

    struct ThreadConnection;

  private:
    static std::map<int, std::unique_ptr<ThreadConnection>>& ThreadConnections();
    ThreadConnection& Mine();
    QSqlDatabase OpenConnection(const QString& name, QString* error) const;
    bool Upgrade(QSqlDatabase& db, const Schema& schema, QString* error);

    DatabaseOptions options_;
    int id_;
    std::mutex writing_;
};

} // namespace tarvo::server
