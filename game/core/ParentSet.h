#pragma once
// The two values a parent chooses: how long the child may play in one
// stretch and how long the rest then lasts, both in minutes.
namespace Game {

struct ParentSet {
    float Playtimes = 0;
    float Resttimes = 0;
};

}  // namespace Game
