/*
 * Counts down toward an automatic save and issues the Save command when the count has run out. A
 * tick lowers the countdown kept in the object base, checks through MaySaveNow that the program is
 * free, asks the user if the object base wants that, and then sends the command through the
 * installed dispatcher or straight to ExecuteObjectBaseCommand.
 */
#include "commands/auto_save.h"

#include <memory>

#include "commands/object_base_commands.h"
#include "model/object_base.h"
#include "platform/gui/application.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextSaveNow = 2043;
constexpr uint32_t HelpSaveNow = 3117;
constexpr uint16_t CommandSave = 669;

bool MaySaveNow() {
    ZubAppServices* app = GetZubApp();
    if (!app || !app->IsIdle()) return false;
    // The application's own wait pointer (a rebuild, a paste) holds it off too.
    if (Application* gui = GetpApp(); gui && gui->IsWait()) return false;
    BusyIndicator& busy = GetBusyIndicator();
    if (busy.IsBusy() || busy.IsWaiting()) return false;
    return !GetModalDialogTracker().IsActive();
}

}  // namespace

AutoSaveServices& GetAutoSaveServices() {
    static AutoSaveServices services;
    return services;
}

void AutoSaveTick(ObjectBase& base) {
    if (!base.IsAutoSaveOn() || !base.IsModified()) return;
    // A countdown of 1 drops to 0 here and the save follows in the same tick. While MaySaveNow
    // refuses, the count stays at 0, so the next tick tries again.
    if (base.GetAutoSaveCountdown() > 0) base.SetAutoSaveCountdown(base.GetAutoSaveCountdown() - 1);
    if (base.GetAutoSaveCountdown() > 0 || !MaySaveNow()) return;
    ZubAppServices* app = GetZubApp();
    Window* main = app->GetMainWindow();
    if (base.IsQueryAutoSave()) {
        auto box = std::make_unique<QueryMessageBox>(main, MessageStyleOkCancel, LoadResString(TextSaveNow));
        box->ChangeHelpId(HelpSaveNow);
        if (ShowMessageBox(box.get()) != MessageResultOk) {
            base.SetAutoSaveCountdown(base.GetAutoSaveRepeatFrequency());
            return;
        }
    }
    AutoSaveServices& services = GetAutoSaveServices();
    if (services.dispatchCommand)
        services.dispatchCommand(CommandSave);
    else
        ExecuteObjectBaseCommand(base, CommandSave, main);
}
