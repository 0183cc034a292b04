#pragma once

// A display written into a temporary folder, opened into a display window
// and assembled by its script layer the way the station does it.
#include "core/ProgramFolder.h"
#include "display/DisplayFixtures.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "platform/MediaPlayer.h"
#include "script/window/DisplayScript.h"
#include "script/window/FrmErrores.h"
#include "vbscript/ScriptHost.h"

#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qarn {

namespace scriptfixture {

using fixtures::tagged;

// A media player that never plays: dispatch restarts nothing.
class SilentPlayer : public MediaPlayer {
public:
    bool setFileName(const QString& path) override {
        name_ = path;
        return !path.isEmpty();
    }
    QString fileName() const override { return name_; }
    bool command(const QString&) override { return true; }
    qint64 length() const override { return 0; }
    bool playing() const override { return false; }

private:
    QString name_;
};

inline ScriptServices quietServices() {
    ScriptServices services;
    services.userName = [] { return QStringLiteral("operador"); };
    services.makeMediaPlayer = [] { return std::make_unique<SilentPlayer>(); };
    return services;
}

// One display: its window and its script layer.
struct OpenDisplay {
    FrmPizarra window;
    std::unique_ptr<DisplayScript> script;

    vbs::ScriptHost& host() { return script->host(); }
    DisplayBoard& board() { return *window.board(); }

    // The value of `expression` in the display's host, as text.
    std::string eval(const QString& expression) {
        vbs::Variant v;
        if (!host().eval(expression.toStdString(), v))
            return "<error " + std::to_string(host().lastError().number) + ">";
        if (v.isObject() || v.isArray() || v.isNull()) return "<object>";
        return vbs::ToString(v);
    }
    void click(int index, int kindCode) {
        script->setCurrentObject(index, kindCode);
        script->EJECUTAR_Codigo();
    }
};

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setPath(dir.path());
    }

    // A code file in the objects folder of display `name`.
    void code(const QString& file, const QString& text,
              const QString& folder = QStringLiteral("Carpeta")) {
        fixtures::writeText(dir.path() + "/" + folder + "/" + file, text);
    }

    // Writes, opens and assembles display `name`: the load step before the
    // file is read, the rest after, as the display registry runs them.
    OpenDisplay& open(const fixtures::Version2& file,
                      const QString& name = QStringLiteral("Prueba"),
                      ScriptServices services = quietServices()) {
        return openBytes(file.bytes(), name, std::move(services));
    }
    OpenDisplay& openBytes(const QByteArray& bytes, const QString& name,
                           ScriptServices services = quietServices()) {
        auto display = std::make_unique<OpenDisplay>();
        const QString path = dir.path() + "/" + name + ".dis";
        testfiles::write(path, bytes);
        display->script = std::make_unique<DisplayScript>(display->window, std::move(services));
        display->script->Cargar_CLIENTE_OPC_En_Script();
        const QString failure = display->window.Abrir_Formulario(path);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        display->script->CargarOBJ_locales();
        display->script->LevantarAutoEvent();
        displays.push_back(std::move(display));
        return *displays.back();
    }

    // Entries of the error list the latest display load reports to.
    static int errorCount() {
        const auto* list = FrmErrores::reporting().findChild<QTreeWidget*>();
        return list ? list->topLevelItemCount() : -1;
    }
    static QString errorOrigin(int i) {
        const auto* list = FrmErrores::reporting().findChild<QTreeWidget*>();
        return list && i < list->topLevelItemCount() ? list->topLevelItem(i)->text(1) : QString();
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<OpenDisplay>> displays;
};

} // namespace scriptfixture

} // namespace qarn
