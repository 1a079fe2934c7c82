/*
 * Compares the markers seen at one moment with those remembered from before and returns just the
 * differences. Observe and Expire work on the same map, in which a missing entry stands for
 * NoPose, so losing a marker and erasing its entry are one act.
 */
#include "engine/ar/MarkerTrackStates.h"

#include <set>

namespace engine {

std::string_view ToString(MarkerTrackingState state) {
    switch (state) {
        case MarkerTrackingState::NoPose: return "NoPose";
        case MarkerTrackingState::Limited: return "Limited";
        case MarkerTrackingState::Detected: return "Detected";
        case MarkerTrackingState::Tracked: return "Tracked";
        case MarkerTrackingState::ExtendedTracked: return "ExtendedTracked";
    }
    // Reached when the value matches no enumerator, for example after a cast from an integer.
    return "Unknown";
}

namespace {

// Low confidence gives Limited from whatever state the marker was in. A clear sighting gives
// Detected from NoPose and Tracked from the rest, so Limited goes straight to Tracked.
MarkerTrackingState NextWhenSeen(MarkerTrackingState current, bool lowConfidence) {
    if (lowConfidence) return MarkerTrackingState::Limited;
    // A marker seen unclearly and then clearly has been in view all along.
    if (current == MarkerTrackingState::NoPose) return MarkerTrackingState::Detected;
    return MarkerTrackingState::Tracked;
}

}  // namespace

std::vector<TrackingChange> MarkerTrackStates::Observe(double time, const std::vector<MarkerSighting>& sightings) {
    std::map<int, bool> seen;  // id -> low confidence; a clear sighting wins over an unclear one
    for (const MarkerSighting& sighting : sightings) {
        auto [slot, inserted] = seen.emplace(sighting.id, sighting.lowConfidence);
        // The flag stays set only while all sightings of this id are unclear: true then false
        // gives false.
        if (!inserted) slot->second = slot->second && sighting.lowConfidence;
    }

    std::vector<TrackingChange> changes;
    // Joins remembered and seen ids in ascending order. Looping over this separate set also lets
    // the body erase from the map.
    std::set<int> ids;
    for (const auto& [id, track] : markers) ids.insert(id);
    for (const auto& [id, low] : seen) ids.insert(id);
    for (int id : ids) {
        const auto sighting = seen.find(id);
        auto track = markers.find(id);
        const MarkerTrackingState previous = track == markers.end() ? MarkerTrackingState::NoPose : track->second.state;
        MarkerTrackingState next = previous;
        // An id that was not seen must have come from the map, so the else branch can use the
        // track iterator without checking it.
        if (sighting != seen.end()) {
            next = NextWhenSeen(previous, sighting->second);
            // The time is refreshed even if the state stays the same, and unclear sightings count
            // too. With a grace period of 0.3, a marker last seen at 10.0 is kept at 10.2 and lost
            // at 10.5.
            markers[id] = {next, time};
        } else if (time - track->second.lastSeen >= gracePeriod) {
            next = MarkerTrackingState::NoPose;
            markers.erase(track);
        }
        if (next != previous) changes.push_back({id, previous, next});
    }
    return changes;
}

std::vector<TrackingChange> MarkerTrackStates::Expire(double time) {
    std::vector<TrackingChange> changes;
    for (auto it = markers.begin(); it != markers.end();) {
        if (time - it->second.lastSeen >= gracePeriod) {
            changes.push_back({it->first, it->second.state, MarkerTrackingState::NoPose});
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = markers.erase(it);
        } else {
            ++it;
        }
    }
    return changes;
}

MarkerTrackingState MarkerTrackStates::StateOf(int id) const {
    const auto found = markers.find(id);
    return found == markers.end() ? MarkerTrackingState::NoPose : found->second.state;
}

}  // namespace engine
