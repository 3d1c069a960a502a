// Handlers of the control functions for the carried game objects and saved games: each takes
// its arguments from the block, makes its checks in its own order and calls one operation of
// the objects or of the saved-game file.
#include "engine/control/game_object_functions.h"

#include <cstring>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/control/block_fields.h"
#include "engine/control/control_dispatch.h"
#include "engine/control/sprite_handlers.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/pages/publication_data.h"
#include "engine/session/saved_game_file.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"

namespace {

// For operations that only say yes or no: the caller names the one failure code the sender gets.
ControlFunctionResult Result(bool ok, ControlFunctionResult failure)
{
    return ok ? kCfResultSuccess : failure;
}

// The result code an operation put into its out argument (0 when it set none).
ControlFunctionResult CodeOf(uint32_t code)
{
    return static_cast<ControlFunctionResult>(code);
}

// 12
ControlFunctionResult GetGameObjectCount(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    uint32_t count = 0;
    // The block's value is written only after the count has been read, so a failure leaves the
    // sender's field as it was.
    if (!g_GameObjects.GetCount(&count)) return kCfResultUnknownCode;
    b->value = count;
    return kCfResultSuccess;
}

// 13
ControlFunctionResult GetGameObjectName(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // The name is read into a buffer of the objects' own size, and SetField then cuts it to the
    // block's field and zeroes the rest.
    char name[kObjectNameSize];
    if (!g_GameObjects.GetName(b->handle, name)) return kCfResultNoGameObject;
    SetField(b->object, name);
    return kCfResultSuccess;
}

// 14
ControlFunctionResult GetGameObjectInfo(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    GameObjectInfo info;
    // The terminated copy is a temporary that lives until the whole call has ended, so its text
    // may be passed on but must not be kept. The other handlers that build a FieldCopy inside a
    // call rely on the same.
    if (!g_GameObjects.FindByName(FieldCopy(b->object).text, &info)) return kCfResultNoGameObject;
    std::memcpy(b->objectInfo, &info, sizeof info);
    return kCfResultSuccess;
}

// 15
ControlFunctionResult GetDropZoneCount(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    uint32_t count = 0;
    if (!g_PublicationData.GetDropZoneCount(&count)) return kCfResultUnknownCode;
    b->value = count;
    return kCfResultSuccess;
}

// 16
ControlFunctionResult GetDropZoneInfo(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    DropZoneRecord record;
    // The number is kept aside because b->handle carries the zone in and the hotspot out. The
    // occupant look-up further down still needs the zone: asked for zone 5 with hotspot 40, it
    // must look up 5 and not 40.
    const uint32_t dropZone = b->handle;
    if (!g_PublicationData.GetDropZone(dropZone, &record)) return kCfResultNoDropZone;
    const char* page = GetPageTableName(record.page);
    // A page without a name in the table leaves an empty field, not the text the sender had there.
    SetField(b->page, page != nullptr ? page : "");
    b->handle = record.hotspot;
    // The occupant's answer does not change the result; unloaded objects leave the field.
    char occupant[kObjectNameSize];
    if (g_GameObjects.GetDropZoneOccupant(dropZone, occupant)) SetField(b->object, occupant);
    return kCfResultSuccess;
}

// 18
ControlFunctionResult SetGameObjectProperty(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    const FieldCopy property(b->property);
    // Case is ignored but the whole name must match: "Weight" passes, "weights" does not. The test
    // comes before the object is looked up, so an unknown property is reported even when the
    // object is unknown too.
    if (!plat::EqualsNoCase(property.text, "weight") &&
        !plat::EqualsNoCase(property.text, "usagecount"))
        return kCfResultUnknownProperty;
    // The handle carries the property's new value.
    return Result(g_GameObjects.SetProperty(FieldCopy(b->object).text, property.text, b->handle),
                  kCfResultNoGameObject);
}

// 38
ControlFunctionResult RemoveGameObject(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    return Result(g_GameObjects.RemoveObject(FieldCopy(b->object).text), kCfResultNoGameObject);
}

// 46
ControlFunctionResult ShowGameObjects(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // Any nonzero flag becomes 1, in the sender's block as well, so a 7 passes the comparison with
    // 1 below and is handed on as 1.
    if (b->flag1 != 0) b->flag1 = 1;
    if (b->flag2 != 0) b->flag2 = 1;
    const bool show = b->flag1 == 1;
    if (show) {
        g_bGameObjectsOff = 0;
    } else {
        g_bGameObjectsOff = 1;
        // Set only when the objects are hidden; showing them leaves the earlier choice in place.
        g_bKeepWornObjects = b->flag2;
    }
    // The new state holds even while the engine is inactive; only the work on the window is left
    // out, and the request still succeeds.
    if (!EngineActive()) return kCfResultSuccess;
    // The status bar's cursor mode ends before the frame is composed, so the redraw already
    // follows the hidden state.
    if (!show) g_pMainWnd->SetStatusBarCursorMode(false);
    if (g_pMainWnd->GetPage().IsDisplayed()) {
        g_pMainWnd->ComposeFrame(nullptr);
        PresentFrame(true);
    }
    return kCfResultSuccess;
}

// 48
ControlFunctionResult ChangeHoldingImagesGroup(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    const FieldCopy name(b->object);
    GameObjectInfo info;
    if (!g_GameObjects.FindByName(name.text, &info)) return kCfResultNoGameObject;
    // The info is copied before the group is changed, so the sender gets the object as it was,
    // even when the change then fails.
    std::memcpy(b->objectInfo, &info, sizeof info);
    return Result(g_GameObjects.SetHoldingImagesGroup(name.text, b->handle),
                  kCfResultNoHoldingImages);
}

// 49
ControlFunctionResult ReplaceGameObjectImage(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // The kind shares the 11-byte field at +58; no kind is longer than 8 characters.
    if (strnlen(b->timedAction, kCfNameSize) > kCfImageKindMax) return kCfResultInvalidArgument;
    // The outcome travels only through this variable. It starts as success, so the operation has
    // to write a code for a failure to be seen.
    uint32_t result = kCfResultSuccess;
    g_GameObjects.ReplaceImage(FieldCopy(b->object).text, FieldCopy(b->page).text,
                               FieldCopy(b->hotspot).text, FieldCopy(b->timedAction).text, b->index,
                               b->handle, b->x, b->y, &result);
    return CodeOf(result);
}

// 52
ControlFunctionResult SaveGame(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (b->text == nullptr) return kCfResultInvalidArgument;
    uint32_t result = kCfResultSuccess;
    // On failure the sender gets the code that the saving left in result, not one general failure.
    return SaveGameFile(b->text, &result) ? kCfResultSuccess : CodeOf(result);
}

// 53
ControlFunctionResult LoadGame(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // Code 53 is in all three restriction sets of the gate, so a dispatched request is already
    // refused there. This test keeps the rule for a call that does not pass the gate.
    if ((g_ControlProgram.CurrentFlags() &
         (CF_RESTRICT_PAGEITEMS | CF_RESTRICT_PAGECHANGE | CF_RESTRICT_JUMPLOAD)) != 0)
        return kCfResultRefused;
    if (b->text == nullptr) return kCfResultInvalidArgument;
    uint32_t result = kCfResultSuccess;
    // The window field goes to the loader as it came; a failure answers with the loader's own
    // code.
    return LoadGameFile(b->text, &result, b->window) ? kCfResultSuccess : CodeOf(result);
}

// 111: the library marks a slot whose load this would refuse before the player picks it. A
// name that makes no path in the start directory is not answered, nor one with no saved game's
// file behind it (answered as a load's opening would be), so the slot is never called current
// unlooked at.
ControlFunctionResult IsSavedGameOutOfDateHandler(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (b->text == nullptr) return kCfResultInvalidArgument;
    bool outOfDate = false;
    switch (IsSavedGameOutOfDate(b->text, &outOfDate)) {
        case SavedGameLook::kNoPath:
            return kCfResultInvalidArgument;
        case SavedGameLook::kNoFile:
            return kCfResultLoadOpenFailed;
        case SavedGameLook::kAnswered:
            break;
    }
    // Written only when the file has been looked at. After either error above, flag1 still holds
    // what the sender put there and must not be read as an answer.
    b->flag1 = outOfDate ? 1 : 0;
    return kCfResultSuccess;
}

// 112: a machine hands back what the player put in it (food out of the thermos): into the hand
// as a click on its icon takes it, where the drop-zone sent it to the bar.
ControlFunctionResult TakeGameObjectFromStatusBar(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    // The look-up gives a signed index, negative for an unknown name, and that is tested before
    // the cast to unsigned.
    const int32_t object = g_GameObjects.FindObject(FieldCopy(b->object).text);
    const GameObjectState* state =
        object < 0 ? nullptr : g_GameObjects.StateOf(static_cast<uint32_t>(object));
    // An unknown object and one that is not stashed get the same answer, so only an object in the
    // stashed state can be taken into the hand.
    if (state == nullptr || state->state != kObjectStashed) return kCfResultNoGameObject;
    return Result(g_GameObjects.PickUpFromStatusBar(static_cast<uint32_t>(object)),
                  kCfResultNoGameObject);
}

// 69
ControlFunctionResult RestoreFruitGameObject(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    uint32_t result = kCfResultSuccess;
    // The handler looks only at result, which stays success unless the operation writes another
    // code.
    g_GameObjects.RestoreFruitObject(FieldCopy(b->object).text, &result);
    return CodeOf(result);
}

// 70
ControlFunctionResult ChangeGameObjectVariation(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    const FieldCopy name(b->object);
    GameObjectInfo info;
    if (!g_GameObjects.FindByName(name.text, &info)) return kCfResultNoGameObject;
    // The info is filled in before the checks below, so the sender has it even when the change is
    // refused.
    std::memcpy(b->objectInfo, &info, sizeof info);
    // Only the innermost running event counts: at a nesting of 2, entry 1 is compared and entry 0
    // is not. An object whose event lies further out can therefore still be changed. The nesting
    // is tested for 0 first, or the index would wrap.
    if (g_nGameObjectNesting != 0 &&
        plat::EqualsNoCase(Field(g_aszGameObjectNesting[g_nGameObjectNesting - 1]), name.text)) {
        EngineLog(
            "*** Warning: 'ChangeGameObjectVariation' called from within the "
            "'OnGameObject' event function for object '%s'.  Please consider using "
            "'ChangeGameObjectVariation1' instead - and the ramifications of doing so.",
            name.text);
        return kCfResultRefused;
    }
    // Tested after the nesting, so a request that fails both ways is answered as refused.
    if (b->text == nullptr) return kCfResultInvalidArgument;
    return Result(g_GameObjects.ChangeVariation(name.text, b->text, static_cast<int32_t>(b->handle),
                                                false, true),
                  kCfResultVariationFailed);
}

// 72
ControlFunctionResult DropHeldGameObject(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    const FieldCopy hotspot(b->hotspot);
    bool dropped = false;
    // The hotspot's name counts only when flag1 is 1; otherwise null is passed and the field is
    // ignored.
    const bool ok =
        g_GameObjects.DropHeldObject(b->flag1 == 1 ? hotspot.text : nullptr, &dropped, false);
    // Both are needed: a call that went well but dropped nothing is still a failure to the sender.
    return Result(ok && dropped, kCfResultFailed);
}

// 82
ControlFunctionResult ReturnGameObjectHome(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    uint32_t result = kCfResultSuccess;
    // As with code 69, the answer is whatever the operation leaves in result.
    g_GameObjects.ReturnObjectHome(FieldCopy(b->object).text, &result);
    return CodeOf(result);
}

// 87
ControlFunctionResult ChangeGameObjectVariation1(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // Unlike code 70 this reads no object name, returns no info and makes no nesting test, so it
    // can be sent from within an object's own event.
    return Result(g_GameObjects.ChangeVariation1(b->text, static_cast<int32_t>(b->handle)),
                  kCfResultVariationFailed);
}

// 71
ControlFunctionResult PlayHeldGameObjectAnimation(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    if (b->text == nullptr) return kCfResultFailed;
    char tan[kMaxPath];
    // Only the animation's path can stop the request here; no result of the sound's resolution is
    // tested.
    if (!ResolveTimeFilePath(b->text, tan, sizeof(tan))) return kCfResultFailed;
    char sound[kMaxPath];
    ResolveAnimationSound(b->pointer, sound, sizeof(sound));
    // Any nonzero flag counts as true here, unlike the handlers that compare with 1.
    return Result(g_GameObjects.PlayHeldObjectAnimation(
                      tan, sound, b->flag1 != 0, b->flag2 != 0, b->x, b->y, b->handle, b->value,
                      FieldCopy(b->page).text, static_cast<int32_t>(b->index)),
                  kCfResultFailed);
}

// 101
ControlFunctionResult GetGameObjectUnderCursor(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    // Without a status bar the request fails before the block is touched.
    if (!g_ObjectsStatusBar.IsCreated()) return kCfResultFailed;
    // Says whether the mouse is over the status bar's window, apart from whether an object lies
    // under it: flag1 can be 1 with an empty name.
    b->flag1 = g_nMouseWindow == kStatusBarWindowId ? 1 : 0;
    // Cleared first, so that finding no object gives an empty name and not the sender's old text.
    SetField(b->object, "");
    const int32_t object = g_ObjectsStatusBar.GetObjectUnderCursor();
    // A negative index means no object under the cursor, which is an ordinary answer and not a
    // failure.
    if (object < 0) return kCfResultSuccess;
    char name[kObjectNameSize];
    if (g_GameObjects.GetName(static_cast<uint32_t>(object), name)) SetField(b->object, name);
    return kCfResultSuccess;
}

}  // namespace

// Fills the table slots of this family; until it has run, these codes answer as unknown. The
// restrictions on them are kept in the gate's sets in control_dispatch.cpp, so a new code that
// changes the page or its items has to be entered there too.
void InstallGameObjectControlFunctions()
{
    SetControlFunctionHandler(kCfGetGameObjectCount, GetGameObjectCount);
    SetControlFunctionHandler(kCfGetGameObjectName, GetGameObjectName);
    SetControlFunctionHandler(kCfGetGameObjectInfo, GetGameObjectInfo);
    SetControlFunctionHandler(kCfGetDropZoneCount, GetDropZoneCount);
    SetControlFunctionHandler(kCfGetDropZoneInfo, GetDropZoneInfo);
    SetControlFunctionHandler(kCfSetGameObjectProperty, SetGameObjectProperty);
    SetControlFunctionHandler(kCfRemoveGameObject, RemoveGameObject);
    SetControlFunctionHandler(kCfShowGameObjects, ShowGameObjects);
    SetControlFunctionHandler(kCfChangeGameObjectHoldingImagesGroup, ChangeHoldingImagesGroup);
    SetControlFunctionHandler(kCfReplaceGameObjectImage, ReplaceGameObjectImage);
    SetControlFunctionHandler(kCfSaveGame, SaveGame);
    SetControlFunctionHandler(kCfLoadGame, LoadGame);
    SetControlFunctionHandler(kCfIsSavedGameOutOfDate, IsSavedGameOutOfDateHandler);
    SetControlFunctionHandler(kCfTakeGameObjectFromStatusBar, TakeGameObjectFromStatusBar);
    SetControlFunctionHandler(kCfRestoreFruitGameObject, RestoreFruitGameObject);
    SetControlFunctionHandler(kCfChangeGameObjectVariation, ChangeGameObjectVariation);
    SetControlFunctionHandler(kCfDropHeldGameObject, DropHeldGameObject);
    SetControlFunctionHandler(kCfReturnGameObjectHome, ReturnGameObjectHome);
    SetControlFunctionHandler(kCfPlayHeldGameObjectAnimation, PlayHeldGameObjectAnimation);
    SetControlFunctionHandler(kCfChangeGameObjectVariation1, ChangeGameObjectVariation1);
    SetControlFunctionHandler(kCfGetGameObjectUnderCursor, GetGameObjectUnderCursor);
}
