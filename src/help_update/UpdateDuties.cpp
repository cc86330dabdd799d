/*
 * Looks for a newer version on the update server, downloads and verifies it, and installs it in a
 * later, separate step. CheckForNewerVersion hands over to DownloadNewVersion when the user
 * agrees; that one leaves the verified version and the install lock in members, which
 * InstallNewVersion uses and clears. Network and expansion work runs on a worker thread through
 * RunOffTheEventLoop, while this thread keeps the window painted and asks whether to go on. A
 * download that is refused or fails ends in Interrupted, which restores the window and keeps the
 * present version.
 */
#include "help_update/UpdateDuties.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "core/MainWindowServices.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "help_update/UpdatePackage.h"
#include "help_update/UpgradeInfo.h"

namespace {

// The progress display is raised to this height during the check and the download; the ways out
// put kNormalProgressHeight back.
constexpr int kProgressHeight = 780;
constexpr int kNormalProgressHeight = 465;
constexpr qint64 kDescriptionLimit = 65536;  // Upgrade.inf is one line
constexpr qint64 kSignatureLimit = 4096;     // one line of base64

// Runs `work` on a worker thread while this thread's event loop goes on, so the disabled window
// repaints. While it runs, `askGoOn` is called each time `intervalMs` has passed since the
// question count started (0: never); a false answer raises the stop flag the work watches.
// Returns false when the user stopped the work.
bool RunOffTheEventLoop(MainWindowServices& calendar, const std::function<void(const std::atomic<bool>&)>& work,
                        int intervalMs, const std::function<bool()>& askGoOn, QElapsedTimer& questionCount) {
    // stop goes from this thread to the worker and finished comes back the other way. They are
    // atomic because both threads use them without a lock.
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    bool stoppedByUser = false;
    QEventLoop loop;
    QTimer question;
    // Single-shot, so no second question can come due while the first is still open; arm() starts
    // the timer again after the answer.
    question.setSingleShot(true);
    // Counts only what is left of the interval: with 60000 ms and 45000 already elapsed, the timer
    // runs 15000. The count belongs to the caller and continues over several runs; an overdue
    // question gives 0 and is asked at once.
    auto arm = [&] { question.start(static_cast<int>(std::max<qint64>(0, intervalMs - questionCount.elapsed()))); };
    QObject::connect(&question, &QTimer::timeout, &loop, [&] {
        // The timer can still fire between the end of the work and the end of the loop; there is
        // nothing left to ask about then.
        if (finished) {
            return;
        }
        if (askGoOn()) {
            // Restarted after the answer, so the time the question stood open does not count
            // towards the next one.
            questionCount.restart();
            arm();
        } else {
            // Only raises the flag: the loop goes on until the work returns. A refusal counts even
            // if the work finished while the question was open.
            stoppedByUser = true;
            stop = true;
        }
    });

    // The event loop keeps delivering input, so the main window is disabled to keep the user from
    // starting another command meanwhile.
    calendar.SetMainWindowEnabled(false);
    // The worker uses this function's locals by reference, so it has to be joined before they go
    // out of scope.
    std::thread worker([&] {
        work(stop);
        finished = true;
        // Queued, because the loop belongs to the other thread. A worker that finishes before
        // exec() starts loses nothing: its quit waits in the queue until the loop runs.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // With an interval of 0 the timer never starts, which is what lets callers pass an empty
    // askGoOn.
    if (intervalMs > 0) {
        arm();
    }
    loop.exec();
    worker.join();
    question.stop();
    calendar.SetMainWindowEnabled(true);
    return !stoppedByUser;
}

// Waits, the window serviced, until the question is due, then asks it.
bool AskWhenDue(int intervalMs, const std::function<bool()>& askGoOn, QElapsedTimer& questionCount) {
    // With an interval of 60000 and 20000 already elapsed, it waits the remaining 40000 ms; an
    // overdue question is asked without waiting.
    const qint64 left = intervalMs - questionCount.elapsed();
    if (left > 0) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(left), &loop, &QEventLoop::quit);
        loop.exec();
    }
    const bool goOn = askGoOn();
    questionCount.restart();
    return goOn;
}

QString DownloadedText(qint64 held, qint32 announced) {
    // Without a positive announced size there is nothing to divide by, so the bytes are shown
    // instead. With 200 announced, 50 held gives 25; the cap keeps a size announced too small from
    // showing more than 100.
    if (announced > 0) {
        const qint64 percent = std::min<qint64>(100, held * 100 / announced);
        return Tr2(QStringLiteral("%1% downloaded").arg(percent), QString::fromUtf8("%1 % téléchargé").arg(percent));
    }
    return Tr2(QStringLiteral("%1 bytes downloaded").arg(held), QString::fromUtf8("%1 octets téléchargés").arg(held));
}

}  // namespace

// Records the identity of the program file at the start, unless the setup supplies one.
// DownloadNewVersion compares it later to see whether the file was replaced in the meantime.
UpdateDuties::UpdateDuties(UpdateServer& server, ProcessLauncher& launcher, UpdateSetup setup)
    : mServer(server), mLauncher(launcher), mSetup(std::move(setup)) {
    if (!mSetup.programIdentity) {
        mSetup.programIdentity = InstallLock::IdentityOf(mSetup.programPath);
    }
}

// Sets miExitAllProcedures to 0 on each path that ends without a download. Once the user accepts,
// DownloadNewVersion takes over: Interrupted clears it, success leaves it as it was.
void UpdateDuties::CheckForNewerVersion(MainWindowServices& calendar) {
    ProgramState& g = G();
    // Without a server, a key to check its packages against or a folder to put a new version in,
    // there is nothing to check, as on any other day.
    if (g.giJustUpgraded == -1 || mSetup.server.host.trimmed().isEmpty() ||
        !UpdatePackage::DecodePublicKey(mSetup.publicKey) || !QFileInfo(mSetup.programFolder).isWritable()) {
        calendar.miExitAllProcedures() = 0;
        return;
    }

    calendar.SetProgressHeight(kProgressHeight);
    calendar.ShowProgress(
        Tr2(QString::fromUtf8("Accessing the Internet to see if a more recent version of «Tolvane» is "
                              "now available!..."),
            QString::fromUtf8("Recherche d'une version plus récente du logiciel «Tolvane» en cours!...")));
    calendar.SetBusyPointer(true);
    FetchResult description;
    QElapsedTimer questionCount;
    questionCount.start();
    // No question is asked and the stop flag is ignored, so the user cannot end this fetch and the
    // returned value carries no news.
    RunOffTheEventLoop(
        calendar,
        [&](const std::atomic<bool>&) {
            description = mServer.Fetch(mSetup.server, QStringLiteral("Upgrade.inf"), kDescriptionLimit);
        },
        0, {}, questionCount);
    calendar.SetBusyPointer(false);
    calendar.SetProgressHeight(kNormalProgressHeight);
    calendar.HideProgress();

    // A failed check passes without a message; the program simply goes on.
    if (description.status != FetchResult::Status::Complete) {
        calendar.miExitAllProcedures() = 0;
        return;
    }
    const UpgradeInfo info = ReadUpgradeInfo(description.data);
    // Stored before the comparison, as the later steps read them from the program state: the
    // version for the messages, the download size for the percentage.
    g.gsNewVersion = info.version;
    g.glDownloadSize = info.downloadSize;
    g.glExpandedSize = info.expandedSize;
    if (!IsNewerVersion(info.version, g.gsProgramVersion)) {
        calendar.miExitAllProcedures() = 0;
        return;
    }

    const QString text =
        Tr2(QString::fromUtf8("A more recent version of «Tolvane» is now available! If you want me to, I can download "
                              "and install this new version for you. This will not affect the information contained "
                              "in your database.\n\nDo you wish to download and install this new version now?\n\n"
                              "Note: This could take a few minutes."),
            QString::fromUtf8("Une version plus récente de «Tolvane» est maintenant disponible! Si vous le voulez, je "
                              "peux m'occuper du téléchargement et de l'installation de cette nouvelle version pour "
                              "vous. Cette procédure n'affectera en rien l'information contenue dans votre base de "
                              "données.\n\nVoulez-vous procéder à l'installation de cette nouvelle version dès "
                              "maintenant?\n\nN.B.: Cette mise à jour prendra quelques minutes."));
    const qint16 answer = ShowMessageBox(
        text, Tr2(QStringLiteral("For your information!..."), QStringLiteral("Pour votre information!...")),
        IsEnglish() ? 4 : 9, kPictureInforming);
    // Only the answer 6 starts the download; any other lets the program go on with its present
    // version.
    if (answer == 6) {
        DownloadNewVersion(calendar);
    } else {
        calendar.miExitAllProcedures() = 0;
    }
}

// The common end of each refused or failed step. It sets the pointer, height and progress display
// whatever state they are in, and does so before the message, so the window is already back to
// normal while the box is open.
void UpdateDuties::Interrupted(MainWindowServices& calendar) {
    const ProgramState& g = G();
    calendar.SetBusyPointer(false);
    calendar.SetProgressHeight(kNormalProgressHeight);
    calendar.HideProgress();
    calendar.miExitAllProcedures() = 0;
    ShowMessageBox(Tr2(QString::fromUtf8("The upgrading of «Tolvane» to version %1 has been interrupted! Version %2 "
                                         "will remain in use."),
                       QString::fromUtf8("L'installation de la version %1 de «Tolvane» a été interrompue! La version "
                                         "%2 continuera donc à être utilisée."))
                       .arg(g.gsNewVersion, g.gsProgramVersion),
                   QString::fromUtf8("«Tolvane»"), 0, kPictureWarning);
}

// Runs in a fixed order: package, signature, expansion with verification, lock, writing. Only when
// all of them succeed are mVerified and the two program flags set; InstallNewVersion does the
// rest.
void UpdateDuties::DownloadNewVersion(MainWindowServices& calendar) {
    ProgramState& g = G();
    const QString version = g.gsNewVersion;
    const QString warningTitle = Tr2(QStringLiteral("Warning!..."), QStringLiteral("Avertissement!..."));
    QString progress = Tr2(QString::fromUtf8("Downloading version %1 of «Tolvane»..."),
                           QString::fromUtf8("Téléchargement de la version %1 de «Tolvane» en cours!..."))
                           .arg(version);
    calendar.SetProgressHeight(kProgressHeight);
    calendar.ShowProgress(progress);
    calendar.SetBusyPointer(true);

    // The busy pointer is taken off while the question is open and put back afterwards, whatever
    // the answer.
    auto downloadQuestion = [&] {
        calendar.SetBusyPointer(false);
        const qint16 answer = ShowMessageBox(
            Tr2(QString::fromUtf8("The downloading of version %1 of «Tolvane» is still not completed. Depending of "
                                  "the speed of your modem this could be normal. \n\nDo you wish to continue with "
                                  "the downloading procedure?"),
                QString::fromUtf8("Le téléchargement de la version %1 de «Tolvane» n'est toujours pas complété. "
                                  "Dépendamment du type de modem que vous utilisez cela est peut-être normal. \n\n"
                                  "Souhaitez-vous poursuivre la procédure de téléchargement?"))
                .arg(version),
            warningTitle, IsEnglish() ? 4 : 9, kPictureWarning);
        calendar.SetBusyPointer(true);
        return answer == 6;
    };

    // The download has no deadline of its own: the questions let the user end a slow one.
    UpdateServerSettings transfer = mSetup.server;
    // Changed in a copy only, so the signature fetch below keeps the deadline of the settings.
    transfer.deadlineMs = 0;
    QElapsedTimer questionCount;
    questionCount.start();
    // The longest part received so far. It is handed to each new Fetch as the start to resume
    // from, and this thread changes it only after the worker has been joined.
    QByteArray package;
    qint64 largest = 0;
    // Repeats until the package is complete, the user refuses to go on, or the fetch reports an
    // abort or an oversized package.
    for (;;) {
        FetchResult r;
        const bool goOn = RunOffTheEventLoop(
            calendar,
            [&](const std::atomic<bool>& stop) {
                // The callback is how a refusal reaches the transfer: once stop is raised, it
                // returns false.
                r = mServer.Fetch(transfer, QStringLiteral("NewVersn.ex_"), UpdatePackage::kMaxBytes, package,
                                  [&stop](qint64) { return !stop.load(); });
            },
            mSetup.downloadQuestionMs, downloadQuestion, questionCount);
        // A refusal wins over a package that was completed in the same moment. An oversized
        // package is not tried again, as a resumed transfer would meet the same limit.
        if (!goOn || r.status == FetchResult::Status::Aborted || r.status == FetchResult::Status::TooLarge) {
            Interrupted(calendar);
            return;
        }
        if (r.status == FetchResult::Status::Complete) {
            package = r.data;
            break;
        }
        // Ended short (connection lost, server gone): what came is kept, and Yes resumes from it.
        if (r.data.size() > package.size()) {
            package = r.data;
        }
        // A line is added only when more has arrived than ever before, so attempts that bring
        // nothing do not lengthen the text.
        if (package.size() > largest) {
            largest = package.size();
            progress += QLatin1Char('\n') + DownloadedText(largest, g.glDownloadSize);
            calendar.ShowProgress(progress);
        }
        // Waiting for the question spaces the attempts out; a lost connection would otherwise be
        // retried without pause.
        if (!AskWhenDue(mSetup.downloadQuestionMs, downloadQuestion, questionCount)) {
            Interrupted(calendar);
            return;
        }
    }

    FetchResult signature;
    RunOffTheEventLoop(
        calendar,
        [&](const std::atomic<bool>&) {
            signature = mServer.Fetch(mSetup.server, QStringLiteral("NewVersn.sig"), kSignatureLimit);
        },
        0, {}, questionCount);
    // Without a complete signature the package cannot be verified, so it is given up before any
    // expansion.
    if (signature.status != FetchResult::Status::Complete) {
        Interrupted(calendar);
        return;
    }

    calendar.ShowProgress(Tr2(QStringLiteral("Decompressing version %1..."),
                              QString::fromUtf8("Décompression de la version %1 en cours..."))
                              .arg(version));
    auto expansionQuestion = [&] {
        calendar.SetBusyPointer(false);
        const qint16 answer = ShowMessageBox(
            Tr2(QString::fromUtf8("The unzipping of version %1 of «Tolvane» is still not completed\n\nDo you wish to "
                                  "continue?"),
                QString::fromUtf8("La décompression du fichier de la version %1 de «Tolvane» n'est toujours pas "
                                  "complétée.\n\nSouhaitez-vous interrompre la procédure et réessayer plus tard?"))
                .arg(version),
            warningTitle, 12, kPictureWarning, 0, 0, Tr2(QStringLiteral("Continue"), QStringLiteral("Continuer")),
            Tr2(QStringLiteral("Abort procedure"), QString::fromUtf8("Interruption de la procédure")));
        calendar.SetBusyPointer(true);
        return answer == 8;
    };
    const std::optional<QByteArray> publicKey = UpdatePackage::DecodePublicKey(mSetup.publicKey);
    std::optional<QByteArray> program;
    // The expansion gets a full interval of its own, not what the download left over.
    questionCount.restart();
    // The work does not look at the stop flag, so after a refusal the expansion still runs to its
    // end and the test on expanded then discards the result. program also stays empty when the key
    // does not decode.
    const bool expanded = RunOffTheEventLoop(
        calendar,
        [&](const std::atomic<bool>&) {
            if (publicKey) {
                program = UpdatePackage::ExpandAndVerify(package, signature.data, version, *publicKey);
            }
        },
        mSetup.expansionQuestionMs, expansionQuestion, questionCount);
    if (!expanded || !program) {
        Interrupted(calendar);
        return;
    }
    // Another instance of this folder that accepted the same version may be installing it, or may
    // have installed it already (the program file is then no longer the one this run started from).
    // Either way this run leaves the folder to it and goes on with its own version, as after any
    // other failed step.
    mInstallLock = InstallLock::Take(mSetup.programFolder);
    // The order matters: the identity is compared while the lock is held, as another instance
    // could otherwise replace the file between the two. WriteNewVersion comes last, so nothing is
    // written unless the other conditions hold.
    if (!mInstallLock || !mSetup.programIdentity ||
        InstallLock::IdentityOf(mSetup.programPath) != mSetup.programIdentity ||
        !UpdateInstallation::WriteNewVersion(mSetup.programFolder, *program)) {
        // Released before the message, so the folder is not held while the box waits for an
        // answer.
        mInstallLock.reset();
        Interrupted(calendar);
        return;
    }
    // Set only after the new version has been written; InstallNewVersion takes its presence as the
    // permission to install. The lock stays held in mInstallLock until then.
    mVerified = UpdateInstallation::VerifiedVersion{version, signature.data};

    calendar.SetBusyPointer(false);
    ShowMessageBox(Tr2(QString::fromUtf8("Version %1 of «Tolvane» was successfully downloaded and installed.\n\n"
                                         "«Tolvane» will now be restarted..."),
                       QString::fromUtf8("La version %1 de «Tolvane» a été téléchargée et installée avec succès.\n\n"
                                         "«Tolvane» va maintenant redémarrer..."))
                       .arg(version),
                   Tr2(QStringLiteral("Operation completed!..."), QString::fromUtf8("Opération complétée!...")), 0,
                   kPictureCongratulating);
    // The files are not exchanged here: these flags record that the program is to end and that
    // InstallNewVersion has work to do.
    g.giExitProgram = -1;
    g.giInstallNewVersion = -1;
    calendar.SetProgressHeight(kNormalProgressHeight);
    calendar.HideProgress();
}

// Does nothing unless DownloadNewVersion completed in this run, so it may be called on an ordinary
// exit.
void UpdateDuties::InstallNewVersion(MainWindowServices& /*calendar*/) {
    if (!mVerified) {
        return;
    }
    const QByteArray publicKey = UpdatePackage::DecodePublicKey(mSetup.publicKey).value_or(QByteArray());
    const UpdateInstallation::Result r =
        UpdateInstallation::Install(mSetup.programFolder, mSetup.programPath, *mVerified, publicKey, mLauncher);
    // Both are cleared whatever the outcome, so a second call does nothing. The lock is given up
    // only after Install has returned, and before a failure message is shown.
    mVerified.reset();
    mInstallLock.reset();
    if (r.outcome == UpdateInstallation::Outcome::Installed) {
        return;
    }
    const QString version = G().gsNewVersion;
    // Two failures are told apart: with NotInstalled the old version stays, while the other
    // outcome left means that the new one is in place but did not start.
    const QString text =
        r.outcome == UpdateInstallation::Outcome::NotInstalled
            ? Tr2(QString::fromUtf8("Version %1 of «Tolvane» could not be installed: %2\n\nThe version in use stays "
                                    "in place."),
                  QString::fromUtf8("La version %1 de «Tolvane» n'a pas pu être installée : %2\n\nLa version "
                                    "utilisée reste en place."))
            : Tr2(QString::fromUtf8("Version %1 of «Tolvane» is installed but could not be started: %2"),
                  QString::fromUtf8("La version %1 de «Tolvane» est installée mais n'a pas pu être démarrée : %2"));
    // Both values are filled in by one call, so a "%1" or "%2" inside the error text is not taken
    // for a placeholder.
    ShowMessageBox(text.arg(version, r.error), QString::fromUtf8("«Tolvane»"), 0, kPictureWarning);
}
