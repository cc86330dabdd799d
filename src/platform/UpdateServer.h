#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// The update server: files fetched by FTP from the login's folder into memory. Credentials go only
// through the transfer's own options, never into a URL, a command line or a file.
struct UpdateServerSettings {
    QString host;  // host name, optionally ":port"
    QString login;
    QString password;
    int deadlineMs = 25000;  // the whole transfer, connection included
    // Whether a server that offers no TLS may be sent the login in the clear. Off, such a server
    // fails as an unreachable one does, before the login leaves.
    bool allowPlainFtp = false;
    // A certificate file trusted for the control connection's TLS in place of the system's; only
    // tests set it.
    QString trustedCertificate;
};

struct FetchResult {
    enum class Status {
        Complete,  // the whole file arrived
        Short,     // the transfer ended before the end (connection lost, deadline): data holds what came
        Aborted,   // the caller's progress callback said stop
        TooLarge,  // more than the limit: aborted
        Failed,    // no connection, refused login, no such file, untrusted certificate, ...
    };
    Status status = Status::Failed;
    QByteArray data;
    bool encrypted = false;  // the login went over TLS
};

class UpdateServer {
public:
    virtual ~UpdateServer() = default;
    // Fetches one file of at most `limit` bytes, resuming after `already` when it is not empty. The
    // progress callback gets the bytes held so far and returns false to stop the transfer.
    virtual FetchResult Fetch(const UpdateServerSettings& settings, const QString& fileName, qint64 limit,
                              const QByteArray& already = {}, const std::function<bool(qint64)>& goOn = {}) = 0;
};

namespace Platform {

// The real transfer: libcurl, FTP only, TLS on the control and data connections with peer and host
// verified; plain FTP only when the server refuses TLS and the settings allow it.
std::unique_ptr<UpdateServer> MakeRealUpdateServer();

}  // namespace Platform
