// The eight board templates (four cell kinds, four ball colours) the builder copies, with
// their pictures, colliders and behaviours. The play screen, the editor's trial board, the
// tests and the tools all build boards from these.
#pragma once

namespace pb {

class LevelBuilder;
class ParticleEmitter;

class BoardTemplates {
public:
    // Creates the templates in the running engine and hands them to the builder.
    static void CreateFor(LevelBuilder& builder);
    // The goal flash the controller copies.
    static ParticleEmitter* CreateGoalFlash();
};

}  // namespace pb
