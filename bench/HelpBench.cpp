// tolvane-bench-help: showing a help topic without the modal loop: the Help row read, the request
// built, the message box laid out in the help layout with the category box painted and put back.
// The goal is a window change: under 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/Database.h"
#include "core/MessageDoor.h"
#include "core/ProgramState.h"
#include "help_update/HelpMenu.h"
#include "help_update/HelpTopics.h"
#include "support/StandInCalendar.h"
#include "ui/MessageBox.h"

namespace {

// Lays the box out as the real presenter does, then answers at once instead of running its loop.
class LayOutOnly : public MessagePresenter {
public:
    MessageAnswer Present(const MessageRequest& request) override {
        MessageBox box;
        box.PrepareMessageBox(request);
        laidOut += box.height();
        MessageAnswer out;
        out.code = AnswerCodeForButton(request, 0);
        return out;
    }
    qint64 laidOut = 0;
};

class BenchCalendar : public StandInCalendar {
public:
    BenchCalendar() { categories.setObjectName(QStringLiteral("cboCATEGORIES")); }
    QWidget* SelectionBoxWidget(const QString& name) override {
        return name == categories.objectName() ? &categories : nullptr;
    }
    QComboBox categories;
};

void BM_ShowHelpTopic(benchmark::State& state) {
    BenchCalendar services;
    const HelpTopic* topic = FindHelpTopic(QStringLiteral("mnuHelpHowDoINetwork"));
    const HelpTopic* painting = FindHelpTopic(QStringLiteral("mnuHelpHowDoIUpdateCategories"));
    G().gsLanguage = state.range(0) != 0 ? QStringLiteral("English") : QStringLiteral("French");
    for (auto _ : state) {
        ShowHelpTopic(services, state.range(1) != 0 ? *painting : *topic);
    }
}
BENCHMARK(BM_ShowHelpTopic)
    ->ArgNames({"english", "painted"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Tolvane.mdb"));
    Database::CreateNew(path, QStringLiteral("bench-key"));
    G().goDatabase = Database::Open(path, QStringLiteral("bench-key"));
    InstallMessagePresenter(std::make_unique<LayOutOnly>());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InstallMessagePresenter(nullptr);
    G().goDatabase.reset();
    return 0;
}
