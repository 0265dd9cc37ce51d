/*
 * Keeps one hook registry, built on first use; a reset empties every hook.
 */
#include "model/model_hooks.h"

ModelHooks& GetModelHooks() {
    static ModelHooks hooks;
    return hooks;
}

void ResetModelHooks() { GetModelHooks() = ModelHooks(); }
