// The sign-in button and the signed-in panel are put out of sight, 9999 along every axis, and
// back to where they rest, rather than switched off: their behaviours keep listening.
#pragma once

#include "engine/GameObject.h"
#include "engine/UI.h"

namespace pb::outofsight {

inline constexpr float DISTANCE = 9999;

// An interface element's anchored position (z from the object), or the object's own position.
inline Vec3 RestingPlace(GameObject* piece) {
    if (auto* e = piece->GetComponent<UIElement>()) return Vec3(e->anchoredPosition, piece->localPosition.z);
    return piece->localPosition;
}

inline void Hide(GameObject* piece) {
    if (auto* e = piece->GetComponent<UIElement>()) e->anchoredPosition = {DISTANCE, DISTANCE};
    piece->localPosition = {DISTANCE, DISTANCE, DISTANCE};
}

inline void Return(GameObject* piece, Vec3 rest) {
    if (auto* e = piece->GetComponent<UIElement>()) {
        e->anchoredPosition = rest.xy();
        piece->localPosition.z = rest.z;
    } else {
        piece->localPosition = rest;
    }
}

}  // namespace pb::outofsight
