"""The road network of a driving scene, as the traffic and the computer-driven cars read it.

A scene's generator builds a RoadNetwork beside its objects and writes it to
content/roads/<Scene>.roads.json. The file holds:

  nodes    [{"id", "position": [x, y, z]}]: road ends and junctions (a node where three or more
           roads meet is a junction; two roads meeting is a bend or a change of road).
  roads    [{"id", "from", "to", "lanes": [forward, backward], "laneWidth", "speed" (km/h),
            "points": [[x, y, z], ...]}]: the centre line runs from the "from" node's position
           through "points" (the bends in between, may be empty) to the "to" node's position.
           Traffic keeps to the right: the forward lanes (from -> to) lie right of the centre line
           as seen driving from -> to, lane 0 nearest the centre, lane i centred at
           (i + 0.5) * laneWidth from it. A one-way road has 0 backward lanes.
  signals  [{"node", "green", "amber", "allRed", "offset" (seconds), "phases": [[road ids]],
            "heads": [{"road", "path"}]}]: a signalled junction. The phases take turns, each
           green for "green" seconds then amber, then "allRed" with every approach red; in a
           phase the traffic entering the node from each listed road has green. "heads" name the
           scene objects of the lamps facing each approach; each has children "Red", "Amber"
           and "Green" whose renderers show the lit lamp.
"""
import math
import os

from content_folder import write_json


class RoadNetwork:
    def __init__(self):
        self.nodes = []
        self.roads = []
        self.signals = []

    def node(self, position):
        """A node at `position` ([x, y, z], or [x, z] on the ground); returns its id. A second
        node at the same place (within 1 cm) is the same node, so streets join by meeting."""
        pos = [float(position[0]), 0.0, float(position[1])] if len(position) == 2 else [float(v) for v in position]
        for n in self.nodes:
            if math.dist(n["position"], pos) < 0.01:
                return n["id"]
        self.nodes.append({"id": len(self.nodes), "position": [round(v, 3) for v in pos]})
        return self.nodes[-1]["id"]

    def road(self, start, end, lanes=(1, 1), speed=50, lane_width=3.5, points=()):
        """A road from node `start` to node `end` (ids, or positions that become nodes)."""
        a = start if isinstance(start, int) else self.node(start)
        b = end if isinstance(end, int) else self.node(end)
        if a == b:
            raise ValueError("a road needs two different ends")
        shape = [[round(float(v), 3) for v in (p if len(p) == 3 else (p[0], 0.0, p[1]))] for p in points]
        self.roads.append({"id": len(self.roads), "from": a, "to": b, "lanes": [int(lanes[0]), int(lanes[1])],
                           "laneWidth": lane_width, "speed": speed, "points": shape})
        return self.roads[-1]["id"]

    def roads_at(self, node):
        return [r["id"] for r in self.roads if node in (r["from"], r["to"])]

    def signal(self, node, phases, heads=(), green=14.0, amber=3.0, all_red=1.0, offset=0.0):
        """Traffic lights at `node`: `phases` lists, per phase, the roads whose traffic gets green
        together; `heads` are (road id, object path) pairs naming the lamps facing each approach."""
        at = set(self.roads_at(node))
        for phase in phases:
            for road in phase:
                if road not in at:
                    raise ValueError("road %d does not reach node %d" % (road, node))
        self.signals.append({"node": node, "green": green, "amber": amber, "allRed": all_red, "offset": offset,
                             "phases": [list(p) for p in phases],
                             "heads": [{"road": r, "path": p} for r, p in heads]})

    def to_json(self):
        return {"nodes": self.nodes, "roads": self.roads, "signals": self.signals}


def write_roads(scene_name, network):
    from content_folder import content_dir
    os.makedirs(os.path.join(content_dir(), "roads"), exist_ok=True)
    return write_json(os.path.join("roads", scene_name + ".roads.json"), network.to_json())
