// tolvane-bench-data: makes a new database filled with a generated organisation, for the benchmarks
// and for trying the program on a realistic amount of data.
//
//   tolvane-bench-data [--employees N] [--departments N] [--years N] [--records-per-employee N]
//                      [--output PATH] [--key KEY | --settings TOLVANE_INI]
//
// Without --key or --settings the key is that of the Tolvane.ini beside the output file when there
// is one, else the shipped default key. The output file must not exist yet.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "BenchDataGenerator.h"
#include "core/Settings.h"

namespace {

int Usage(const QString& why = {}) {
    if (!why.isEmpty()) {
        std::fprintf(stderr, "tolvane-bench-data: %s\n", qPrintable(why));
    }
    std::fputs(
        "usage: tolvane-bench-data [--employees N] [--departments N] [--years N]\n"
        "                          [--records-per-employee N] [--output PATH]\n"
        "                          [--key KEY | --settings TOLVANE_INI]\n",
        stderr);
    return 2;
}

QString KeyOfSettings(const QString& settingsFile) {
    return Settings::Load(QFileInfo(settingsFile).absolutePath()).databaseKey;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    BenchDataGenerator::Sizes sizes;
    QString output = QStringLiteral("TolvaneBench.mdb");
    QString key;
    QString settingsFile;
    for (int i = 1; i < a.size(); ++i) {
        const QString& option = a[i];
        if (i + 1 >= a.size()) {
            return Usage(QStringLiteral("%1 needs a value").arg(option));
        }
        const QString value = a[++i];
        bool ok = true;
        if (option == QLatin1String("--employees")) {
            sizes.employees = value.toInt(&ok);
        } else if (option == QLatin1String("--departments")) {
            sizes.departments = value.toInt(&ok);
        } else if (option == QLatin1String("--years")) {
            sizes.years = value.toInt(&ok);
        } else if (option == QLatin1String("--records-per-employee")) {
            sizes.recordsPerEmployee = value.toInt(&ok);
        } else if (option == QLatin1String("--output")) {
            output = value;
        } else if (option == QLatin1String("--key")) {
            key = value;
        } else if (option == QLatin1String("--settings")) {
            settingsFile = value;
        } else {
            return Usage(QStringLiteral("unknown option %1").arg(option));
        }
        if (!ok) {
            return Usage(QStringLiteral("%1 needs a whole number").arg(option));
        }
    }
    if (const QString why = BenchDataGenerator::CheckSizes(sizes); !why.isEmpty()) {
        return Usage(why);
    }
    if (key.isEmpty()) {
        if (settingsFile.isEmpty()) {
            const QString beside = QFileInfo(output).absoluteDir().filePath(Settings::FileName());
            if (QFileInfo::exists(beside)) {
                settingsFile = beside;
            }
        }
        key = settingsFile.isEmpty() ? BenchDataGenerator::DefaultKey() : KeyOfSettings(settingsFile);
    }
    if (key.isEmpty()) {
        std::fputs("tolvane-bench-data: no database key (give --key or --settings)\n", stderr);
        return 1;
    }
    try {
        BenchDataGenerator::CreateDatabase(output, key, sizes);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "tolvane-bench-data: %s: %s (%d)\n", qPrintable(e.Operation()), qPrintable(e.Text()),
                     e.Code());
        return 1;
    }
    std::printf("%s: %d employees in %d departments, %d fiscal years, %d records per employee and year\n",
                qPrintable(QDir::toNativeSeparators(output)), sizes.employees, sizes.departments, sizes.years,
                sizes.recordsPerEmployee);
    return 0;
}
