"""The walking figure's clips and its controller, for make_avatar.py.

Angles are Euler degrees [pitch x, yaw y, roll z]. For a limb hanging from its joint a positive
pitch swings it backwards and a negative one forwards (a bent knee is a positive shin pitch, a
bent elbow a negative forearm pitch); on the torso and head a positive pitch leans forwards. A
positive roll tilts a hanging limb towards +x, the figure's right. The figure faces +z.
Looping clips are sampled from smooth curves of their phase; the poses of the jump are written
out by hand.
"""
import math

# Where the bones stand in the figure (make_avatar.py builds it with these).
HIPS_Y = 0.95
TORSO_Y = 0.08

LEGS = ("L", "R")


def r(v, digits=2):
    return round(v, digits) + 0.0  # never "-0.0"


def rot(p=0.0, y=0.0, z=0.0):
    return [r(p), r(y), r(z)]


class Clip:
    """Keys gathered per bone and channel; `length` seconds long."""

    def __init__(self, name, length, loop=True):
        self.name, self.length, self.loop = name, length, loop
        self.tracks = {}

    def key(self, path, channel, time, value):
        self.tracks.setdefault(path, {}).setdefault(channel, []).append([r(time, 4), value])

    def sampled(self, samples, pose):
        """Keys at `samples` even steps of the loop; pose(phase) gives {path: {channel: value}}
        for a phase in radians."""
        for i in range(samples):
            t = self.length * i / samples
            for path, channels in pose(2 * math.pi * i / samples).items():
                for channel, value in channels.items():
                    self.key(path, channel, t, value)
        return self

    def doc(self):
        return {"name": self.name, "length": self.length, "loop": self.loop, "tracks": self.tracks}


def arm_paths(side):
    arm = "Hips/Torso/Arm" + side
    return arm, arm + "/Forearm" + side, arm + "/Forearm" + side + "/Hand" + side


def leg_paths(side):
    leg = "Hips/Leg" + side
    return leg, leg + "/Shin" + side, leg + "/Shin" + side + "/Foot" + side


def outward(side, degrees):
    """Roll that tilts the `side` limb away from the body."""
    return -degrees if side == "L" else degrees


def idle():
    """Standing at ease, breathing: the chest rises and the weight sways gently."""
    def pose(p):
        s = math.sin(p)
        out = {
            "Hips": {"position": [r(0.008 * s, 4), HIPS_Y, 0], "rotation": rot(z=1.2 * s)},
            "Hips/Torso": {"position": [0, r(TORSO_Y + 0.004 * math.sin(2 * p), 4), 0],
                           "rotation": rot(p=-1.2 * math.sin(2 * p), z=-1.0 * s)},
            "Hips/Torso/Head": {"rotation": rot(p=1.5 * math.sin(2 * p + 1), y=6 * math.sin(p + 0.6), z=-0.3 * s)},
        }
        for side in LEGS:
            arm, forearm, hand = arm_paths(side)
            leg, shin, foot = leg_paths(side)
            out[arm] = {"rotation": rot(p=2 * math.sin(2 * p), z=outward(side, 4 + 1.5 * math.sin(2 * p)))}
            out[forearm] = {"rotation": rot(p=-10 - 2 * math.sin(2 * p))}
            out[leg] = {"rotation": rot(z=outward(side, 1.5) - 1.2 * s)}
            out[foot] = {"rotation": rot(z=-outward(side, 1.5))}
            out[shin] = {"rotation": rot(p=2 if side == "L" else 4)}
        return out
    return Clip("Idle", 4.0).sampled(16, pose)


def stride(name, length, hip_swing, hip_lean, knee_swing, knee_stance, knee_base, arm_swing, elbow, elbow_swing,
           lean, bob, hips_y, twist):
    """A walking or running loop. At phase 0 the left leg is forward and the right arm; half a
    loop later the other way round. The left leg swings through in the second half of the loop,
    when its knee folds most; the stance leg bends a little as it takes the weight."""
    def pose(p):
        out = {
            "Hips": {"position": [0, r(hips_y + bob * math.cos(2 * p), 4), 0],
                     "rotation": rot(y=twist * math.cos(p), z=2 * math.sin(p))},
            "Hips/Torso": {"position": [0, TORSO_Y, 0], "rotation": rot(p=lean, y=-1.6 * twist * math.cos(p))},
            "Hips/Torso/Head": {"rotation": rot(p=-lean * 0.8, y=0.6 * twist * math.cos(p))},
        }
        for side, phase in (("L", p), ("R", p + math.pi)):
            arm, forearm, hand = arm_paths(side)
            leg, shin, foot = leg_paths(side)
            c, s = math.cos(phase), math.sin(phase)
            hip = hip_lean - hip_swing * c
            knee = knee_base + knee_swing * max(0.0, -s) ** 1.2 + knee_stance * max(0.0, s)
            # The foot meets the ground heel first, rolls flat and leaves it toes last.
            ground = -12 * c + 8 * max(0.0, -s)
            out[leg] = {"rotation": rot(p=hip, z=outward(side, 1))}
            out[shin] = {"rotation": rot(p=knee)}
            out[foot] = {"rotation": rot(p=max(-60.0, min(50.0, ground - hip - knee)))}
            swing = arm_swing * c  # the arm swings against its own side's leg
            out[arm] = {"rotation": rot(p=swing, z=outward(side, 6))}
            out[forearm] = {"rotation": rot(p=elbow - elbow_swing * max(0.0, -c))}
        return out
    return Clip(name, length).sampled(16, pose)


def walk():
    return stride("Walk", 1.05, hip_swing=24, hip_lean=0, knee_swing=55, knee_stance=10, knee_base=4,
                  arm_swing=18, elbow=-14, elbow_swing=14, lean=3, bob=-0.025, hips_y=HIPS_Y - 0.035, twist=5)


def run():
    return stride("Run", 0.68, hip_swing=38, hip_lean=-10, knee_swing=85, knee_stance=32, knee_base=14,
                  arm_swing=42, elbow=-80, elbow_swing=12, lean=12, bob=0.03, hips_y=HIPS_Y - 0.07, twist=7)


# The jump's poses: time, hips height, thigh, knee, foot, upper arm, elbow, torso and head pitch,
# arm roll outwards.
JUMP = [
    (0.00, HIPS_Y, 0, 2, 0, 0, -10, 0, 0, 4),
    (0.16, HIPS_Y - 0.19, -48, 80, -32, 45, -25, 28, -18, 6),   # crouch, arms back
    (0.30, HIPS_Y + 0.03, 6, 4, 38, -165, -8, -6, -8, 12),      # spring up, arms high
    (0.55, HIPS_Y - 0.02, -80, 105, 15, -70, -50, 16, -6, 8),   # tuck at the top
    (0.78, HIPS_Y, -28, 24, 0, -45, -30, 8, -4, 10),            # legs reach for the ground
    (0.90, HIPS_Y - 0.15, -42, 70, -28, -15, -35, 22, -14, 10), # land soft
    (1.15, HIPS_Y, 0, 2, 0, 0, -10, 0, 0, 4),                   # stand
]


def jump():
    clip = Clip("Jump", JUMP[-1][0], loop=False)
    for t, hips, thigh, knee, foot, arm, elbow, torso, head, roll in JUMP:
        clip.key("Hips", "position", t, [0, r(hips, 4), 0])
        clip.key("Hips/Torso", "rotation", t, rot(p=torso))
        clip.key("Hips/Torso/Head", "rotation", t, rot(p=head))
        for side in LEGS:
            arm_path, forearm_path, _ = arm_paths(side)
            leg_path, shin_path, foot_path = leg_paths(side)
            clip.key(leg_path, "rotation", t, rot(p=thigh, z=outward(side, 2)))
            clip.key(shin_path, "rotation", t, rot(p=knee))
            clip.key(foot_path, "rotation", t, rot(p=foot))
            clip.key(arm_path, "rotation", t, rot(p=arm, z=outward(side, roll)))
            clip.key(forearm_path, "rotation", t, rot(p=elbow))
    return clip


def seated():
    """At the wheel: leaning back in the seat, thighs forward, feet on the pedals and both hands
    forward on the rim. One pose, held."""
    clip = Clip("Seated", 1.0)
    clip.key("Hips", "position", 0, [0, 0.47, 0])
    clip.key("Hips/Torso", "rotation", 0, rot(p=-12))
    clip.key("Hips/Torso/Head", "rotation", 0, rot(p=9))
    for side in LEGS:
        arm, forearm, hand = arm_paths(side)
        leg, shin, foot = leg_paths(side)
        clip.key(leg, "rotation", 0, rot(p=-80, z=outward(side, 5)))
        clip.key(shin, "rotation", 0, rot(p=48 if side == "L" else 56))
        clip.key(foot, "rotation", 0, rot(p=8))
        clip.key(arm, "rotation", 0, rot(p=-52, z=-outward(side, 7)))
        clip.key(forearm, "rotation", 0, rot(p=-38))
        clip.key(hand, "rotation", 0, rot(y=-outward(side, 20)))
    return clip


CLIPS = {"idle": idle, "walk": walk, "run": run, "jump": jump, "seated": seated}


def clip_file(name):
    return "avatar.%s.clip.json" % name


def controller(seated=False):
    """Idle, Movement (walk below 2 m/s blending into a run by 3 m/s), Jump and Seated; the
    seated driver's controller starts in the seat and stays there."""
    def when(parameter, mode, threshold=None):
        c = {"parameter": parameter, "mode": mode}
        if threshold is not None:
            c["threshold"] = threshold
        return c

    def to(state, duration, *conditions, exit_time=None):
        t = {"to": state, "duration": duration, "conditions": list(conditions)}
        if exit_time is not None:
            t["exitTime"] = exit_time
        return t

    moving, stopped = when("Moving", "true"), when("Moving", "false")
    going, still = when("Speed", "greater", 0.2), when("Speed", "less", 0.2)
    grounded, airborne = when("Grounded", "true"), when("Grounded", "false")
    jump = when("Jump", "trigger")
    return {
        "_": "written by content/tools/make_avatar.py",
        "parameters": [
            {"name": "Speed", "type": "float", "default": 0},
            {"name": "Moving", "type": "bool", "default": False},
            {"name": "Jump", "type": "trigger"},
            {"name": "Grounded", "type": "bool", "default": True},
            {"name": "Seated", "type": "bool", "default": seated},
            {"name": "Aiming", "type": "bool", "default": False},
        ],
        "layers": [{
            "name": "Base Layer",
            "defaultState": "Seated" if seated else "Idle",
            "states": [
                {"name": "Idle", "clip": clip_file("idle"), "transitions": [
                    to("Movement", 0.2, moving), to("Movement", 0.2, going),
                    to("Jump", 0.1, jump), to("Jump", 0.2, airborne)]},
                {"name": "Movement", "blend": {"parameter": "Speed", "motions": [
                    {"clip": clip_file("walk"), "threshold": 2.0},
                    {"clip": clip_file("run"), "threshold": 3.0}]},
                 "transitions": [
                    to("Idle", 0.25, stopped, still),
                    to("Jump", 0.1, jump), to("Jump", 0.2, airborne)]},
                {"name": "Jump", "clip": clip_file("jump"), "transitions": [
                    to("Movement", 0.2, grounded, moving, exit_time=0.8),
                    to("Movement", 0.2, grounded, going, exit_time=0.8),
                    to("Idle", 0.25, grounded, exit_time=0.85)]},
                {"name": "Seated", "clip": clip_file("seated"), "transitions": [
                    to("Idle", 0.3, when("Seated", "false"))]},
            ],
            "anyState": [to("Seated", 0.3, when("Seated", "true"))],
        }],
    }
