// The registry of host callbacks and the conversions between JSON and engine objects.
#pragma once

#include "NDKCallbackNode.h"

#include <jansson.h>

#include <string>
#include <vector>

class NDKHelper {
public:
    // Appends a registration; no check for duplicates.
    static void AddSelector(const char* group, const char* name, NDKSelector selector, engine::Node* target);
    // Removes every registration of the group, wherever it stands.
    static void RemoveSelectorsInGroup(const char* group);
    // Removes every registration whose target is the node; a scene calls it when it is
    // destroyed, so no answer is ever dispatched to a node that is gone.
    static void RemoveSelectorsForTarget(const engine::Node* target);
    // Dispatches one incoming message to the first registration of its name, at the next frame.
    static void HandleMessage(json_t* methodName, json_t* methodParams);
    // A new autoreleased engine object, or null for null / no value.
    static engine::Ref* GetObjectFromJson(json_t* value);
    // A new JSON reference (caller decrefs), or null for objects that have no JSON form.
    static json_t* GetJsonFromObject(engine::Ref* object);

    static std::vector<NDKCallbackNode>& selectorList();
};

// Sends one host message {"calling_method_name": name, "calling_method_params": params}.
void SendMessageWithParams(const std::string& name, engine::Ref* params);

// The receiving path shared by the native entry and the in-process hosts: parse the wire
// text, log it under "Project", dispatch it.
void ReceiveHostMessage(const std::string& wireText);
