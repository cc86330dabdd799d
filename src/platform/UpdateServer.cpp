/*
 * Fetches one file over FTP into memory with libcurl, blocking until the transfer ends. Fetch puts
 * the bytes already held into a Transfer and lets Attempt run it; meanwhile libcurl calls Receive
 * with new data and Progress to ask whether to go on. Both callbacks leave their reason for
 * stopping in the Transfer, and Fetch turns those flags and curl's code into a status.
 */
#include "platform/UpdateServer.h"

#include <curl/curl.h>
#include <QUrl>

namespace {

// The state one Fetch shares with its callbacks. The size of data is also the resume offset, and
// limit counts the resumed bytes too. goOn points at the caller's function, which must outlive the
// transfer.
struct Transfer {
    QByteArray data;
    qint64 limit = 0;
    bool tooLarge = false;
    bool stopped = false;
    const std::function<bool(qint64)>* goOn = nullptr;
};

size_t Receive(char* bytes, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A block that does not fit is refused whole: with a limit of 100 and 90 bytes held, 10 more
    // are taken but 11 end the transfer.
    if (t->data.size() + static_cast<qint64>(n) > t->limit) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->data.append(bytes, static_cast<qsizetype>(n));
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // An empty std::function means no callback was given; calling it would throw through libcurl's
    // C code.
    if (t->goOn != nullptr && *t->goOn && !(*t->goOn)(t->data.size())) {
        t->stopped = true;
        return 1;
    }
    return 0;
}

// One attempt; `tls` requires TLS on the control and data connections: a server that refuses it
// fails with CURLE_USE_SSL_FAILED (64) before the login is sent.
CURLcode Attempt(const UpdateServerSettings& s, const QString& fileName, bool tls, Transfer& t) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return CURLE_FAILED_INIT;
    }
    // Only the host and the file name make the URL, each percent-encoded: the login stays out of it.
    const QByteArray url = "ftp://" + QUrl::toPercentEncoding(s.host, ":[]") + "/" + QUrl::toPercentEncoding(fileName);
    const QByteArray login = s.login.toUtf8();
    const QByteArray password = s.password.toUtf8();
    const QByteArray certificate = s.trustedCertificate.toLocal8Bit();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The deadline counts per attempt, so a plain retry after a refused TLS starts with a full
    // one.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(s.deadlineMs));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.deadlineMs));
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    if (tls) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate names the host being connected to.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!certificate.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_CAINFO, certificate.constData());
        }
    }
    if (!t.data.isEmpty()) {
        // With 4000 bytes held the server is asked to start at offset 4000, and Receive appends
        // right behind them.
        curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(t.data.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // libcurl leaves the progress callback uncalled by default; without this line goOn would not
    // be asked.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return rc;
}

class CurlUpdateServer : public UpdateServer {
public:
    CurlUpdateServer() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    FetchResult Fetch(const UpdateServerSettings& s, const QString& fileName, qint64 limit, const QByteArray& already,
                      const std::function<bool(qint64)>& goOn) override {
        FetchResult r;
        if (s.host.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/'))) {
            // Returns the defaults, Failed with empty data, so the bytes in `already` do not come
            // back here.
            return r;
        }
        Transfer t;
        t.data = already;
        t.limit = limit;
        t.goOn = &goOn;
        bool tls = true;
        CURLcode rc = Attempt(s, fileName, true, t);
        if (rc == CURLE_USE_SSL_FAILED && s.allowPlainFtp) {
            // The server offers no TLS and the site accepts its login in the clear. Without that
            // consent the refusal ends here: anyone on the path could have stripped the offer.
            tls = false;
            // The second attempt must resume from the same offset as the first.
            t.data = already;
            rc = Attempt(s, fileName, false, t);
        }
        r.data = t.data;
        r.encrypted = tls;
        // The flags come before curl's code: a stop by either callback also makes curl return an
        // error, which would end up as Failed below.
        if (t.tooLarge) {
            r.status = FetchResult::Status::TooLarge;
        } else if (t.stopped) {
            r.status = FetchResult::Status::Aborted;
        } else if (rc == CURLE_OK) {
            r.status = FetchResult::Status::Complete;
        } else if (t.data.size() > already.size() &&
                   (rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_PARTIAL_FILE || rc == CURLE_RECV_ERROR)) {
            // Only a gain counts as Short: from 1000 bytes held, a connection lost at 1500 is
            // Short, but one lost still at 1000 is Failed.
            r.status = FetchResult::Status::Short;
        } else {
            r.status = FetchResult::Status::Failed;
        }
        return r;
    }
};

}  // namespace

namespace Platform {

std::unique_ptr<UpdateServer> MakeRealUpdateServer() {
    return std::make_unique<CurlUpdateServer>();
}

}  // namespace Platform
