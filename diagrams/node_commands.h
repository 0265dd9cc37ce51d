// The inheritance window's commands on a node, with the rights check of the
// classes they change: add instances, add new or existing sub- and
// superclasses. Each does nothing and returns false when the window shows no
// inheritance graph or the node no class.
#pragma once

class GraphHost;
class NodeFigure;
class ObjectBase;

bool AddInstances(ObjectBase* base, GraphHost* window, NodeFigure* node);
bool AddNewSubclasses(ObjectBase* base, GraphHost* window, NodeFigure* node);
bool AddNewSuperclasses(ObjectBase* base, GraphHost* window, NodeFigure* node);
bool AddExistingSubclasses(ObjectBase* base, GraphHost* window, NodeFigure* node);
bool AddExistingSuperclasses(ObjectBase* base, GraphHost* window, NodeFigure* node);
